#include "host/web/touch_and_pads.h"

#include <emscripten.h>

#include <utility>

namespace webhost {
namespace {

TouchAndPads* current = nullptr;
int games = 0;  // how many games began: the page announces its pads again to each

}  // namespace

TouchAndPads::TouchAndPads(host::HostCore& core, IntroPlayer& intro, std::function<void()> wake)
    : core_(core), intro_(intro), wake_(std::move(wake)) {
  current = this;
  ++games;
}

TouchAndPads::~TouchAndPads() {
  if (current == this) current = nullptr;
}

int TouchAndPads::PadConnected(int pad) {
  return core_.PadConnected(pad);
}

void TouchAndPads::PadDisconnected(int pad) {
  core_.PadDisconnected(pad);
  wake_();
}

void TouchAndPads::PadButton(int pad, int button, bool down) {
  if (button < 0 || button >= host::pads::ButtonCount) return;
  if (intro_.Playing()) {
    // Any pad button skips the intro, as a key or a click does; it plays for no one yet.
    if (down) intro_.Skip();
  } else {
    core_.PadButton(pad, static_cast<host::pads::Button>(button), down);
  }
  wake_();
}

void TouchAndPads::Text(const char* utf8) {
  if (intro_.Playing()) return;
  core_.Text(utf8);
  wake_();
}

bool TouchAndPads::GraphicsMode() {
  pc::VideoMemory& video = core_.Machine().video;
  auto lock = video.ReadLock();
  return video.State().mode != pc::VideoMode::Text80x25;
}

bool TouchAndPads::PointerShown() {
  return core_.Machine().mouse.CursorShown();
}

int TouchAndPads::MouseButtons() {
  return core_.Machine().mouse.ButtonsShown();
}

bool TouchAndPads::WaitsForLine() {
  return !intro_.Playing() && core_.Machine().console.ReadingLine();
}

}  // namespace webhost

// The page's script calls these (page/pads.js, page/touch.js).
extern "C" {

// Changes when a new game begins, which knows no pad yet.
EMSCRIPTEN_KEEPALIVE int grunzel_game_number() {
  return webhost::games;
}
EMSCRIPTEN_KEEPALIVE int grunzel_pad_connected(int pad) {
  return webhost::current ? webhost::current->PadConnected(pad) : 0;
}
EMSCRIPTEN_KEEPALIVE void grunzel_pad_disconnected(int pad) {
  if (webhost::current) webhost::current->PadDisconnected(pad);
}
EMSCRIPTEN_KEEPALIVE void grunzel_pad_button(int pad, int button, int down) {
  if (webhost::current) webhost::current->PadButton(pad, button, down != 0);
}
// Text from the page's touch keyboard, UTF-8.
EMSCRIPTEN_KEEPALIVE void grunzel_text(const char* utf8) {
  if (webhost::current) webhost::current->Text(utf8);
}
EMSCRIPTEN_KEEPALIVE int grunzel_graphics_mode() {
  return webhost::current && webhost::current->GraphicsMode() ? 1 : 0;
}
// Whether the game waits for a line (a name): the page brings up its touch keyboard.
EMSCRIPTEN_KEEPALIVE int grunzel_waits_for_line() {
  return webhost::current && webhost::current->WaitsForLine() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int grunzel_game_pointer_shown() {
  return webhost::current && webhost::current->PointerShown() ? 1 : 0;
}
// Tests only: the mouse driver's buttons as the game reads them.
EMSCRIPTEN_KEEPALIVE int grunzel_test_mouse_buttons() {
  return webhost::current ? webhost::current->MouseButtons() : 0;
}

}  // extern "C"
