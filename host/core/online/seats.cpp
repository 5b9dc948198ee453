/*
 * Routes each stamped input to the host core's keyboard, mouse or pads by its kind and player.
 * Apply is the way in; it hands keys to Key and mouse buttons to Button, which swap Space and the
 * mouse button for one player each while the screen is not in 80x25 text mode. Two members
 * remember the presses that were swapped, so a release ends what its press began even if the mode
 * has changed since.
 */
#include "host/core/online/seats.h"

#include <string>

#include "pc/fonts/cp437.h"
#include "pc/keyboard/scan_codes.h"

namespace host::online {
namespace {

constexpr pc::KeyPosition SpaceKey{pc::scan::Space, false};

}  // namespace

Seats::Seats(HostCore& core) : core_(core) {
  core_.PadConnected(PlayerOnePad);
  core_.PadConnected(PlayerTwoPad);
}

bool Seats::GraphicsMode() {
  pc::VideoMemory& video = core_.Machine().video;
  auto lock = video.ReadLock();
  return video.State().mode != pc::VideoMode::Text80x25;
}

void Seats::Apply(const StampedInput& stamped) {
  const HandInput& in = stamped.input;
  switch (in.kind) {
    case HandInput::Kind::KeyDown:
    case HandInput::Kind::KeyUp:
      Key(stamped.player, in);
      break;
    case HandInput::Kind::Text: {
      std::string utf8;
      pc::AppendUtf8(utf8, in.character);
      core_.Text(utf8);
      break;
    }
    case HandInput::Kind::Pointer:
      core_.PointerToFraction(double(in.fx) / PointerFractionUnits,
                              double(in.fy) / PointerFractionUnits);
      break;
    case HandInput::Kind::Button:
      Button(stamped.player, in);
      break;
    case HandInput::Kind::PadButton:
      core_.PadButton(stamped.player == Player::One ? PlayerOnePad : PlayerTwoPad, in.pad_button,
                      in.down);
      break;
    case HandInput::Kind::Break:
      core_.Break();
      break;
  }
}

void Seats::Key(Player player, const HandInput& in) {
  const bool down = in.kind == HandInput::Kind::KeyDown;
  if (player == Player::Two && in.key == SpaceKey) {
    // Tested before the mode, because a press made as a button has to end as one. A repeated key
    // down while it is held only sets the flag again and presses nothing.
    if (friends_space_is_button_) {
      if (!down) core_.Button(pc::LeftButton, false);
      friends_space_is_button_ = down;
      return;
    }
    if (down && GraphicsMode()) {
      friends_space_is_button_ = true;
      core_.Button(pc::LeftButton, true);
      return;
    }
  }
  if (!down) return core_.KeyUp(in.key);
  core_.SetLocks(in.caps_lock, in.num_lock);
  core_.KeyDown(in.key, in.text_follows ? pc::CharacterFrom::Text : pc::CharacterFrom::Table);
}

void Seats::Button(Player player, const HandInput& in) {
  if (player == Player::One) {
    if ((inviters_buttons_as_space_ & in.button) != 0) {
      if (in.down) return;
      inviters_buttons_as_space_ &= static_cast<uint16_t>(~in.button);
      // Several buttons share the one Space key: with left and then right down, Space is pressed
      // once, and only the release of the last one clears the mask and lets the key go up.
      if (inviters_buttons_as_space_ == 0) core_.KeyUp(SpaceKey);
      return;
    }
    if (in.down && GraphicsMode()) {
      if (inviters_buttons_as_space_ == 0) core_.KeyDown(SpaceKey);
      inviters_buttons_as_space_ |= in.button;
      return;
    }
  }
  core_.Button(in.button, in.down);
}

}  // namespace host::online
