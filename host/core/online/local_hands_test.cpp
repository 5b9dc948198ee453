/*
 * Checks what LocalHands makes of a device's calls by running it on a real Lockstep with a manual
 * clock. Each Device plays Player Two and has already taken the inviter's hello. The first two
 * tests flush and decode the outgoing message to see the stamped moments, while the table test
 * lets the inputs fall due and compares them without their moments.
 */
#include "host/core/online/local_hands.h"

#include <gtest/gtest.h>

#include <functional>

#include "pc/clock/manual_clock.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"

namespace host::online {
namespace {

namespace scan = pc::scan;

struct Device {
  // The friend's device, once the inviter's hello came.
  Device() { lockstep.Receive(Encode(Hello{ProtocolVersion, 1'000'000'000}), 0); }

  Lockstep lockstep{Player::Two};
  pc::ManualClock clock;
  // The hands keep a reference to the lockstep and read the clock at each input, so both are
  // declared before them.
  LocalHands hands{lockstep, [this] { return clock.NowUs(); }};

  // What the hands made, as the lockstep keeps it for the machine.
  std::vector<HandInput> Made() {
    std::vector<HandInput> out;
    // The horizon is the latest moment TakeDue accepts; it throws for a later one.
    for (const StampedInput& s : lockstep.TakeDue(lockstep.HorizonUs())) out.push_back(s.input);
    return out;
  }
};

TEST(LocalHands, StampsWhatTheDeviceDidAtItsMachineMoment) {
  Device d;
  d.clock.Advance(5000);
  d.hands.SetLocks(true, false);
  d.hands.KeyDown({scan::A, false}, pc::CharacterFrom::Text);
  d.lockstep.Flush(d.clock.NowUs());
  const auto sent = d.lockstep.TakeOutgoing();
  ASSERT_EQ(sent.size(), 1u);
  const Inputs m = std::get<Inputs>(*Decode(sent[0]).message);
  ASSERT_EQ(m.inputs.size(), 1u);
  // No ping has been answered, so the lockstep still adds its first input delay to the 5000 us on
  // the clock.
  EXPECT_EQ(m.inputs[0].moment_us, 5000 + FirstInputDelayMs * 1000);
  HandInput expected = HandInput::KeyDown({scan::A, false}, true);
  expected.caps_lock = true;
  EXPECT_EQ(m.inputs[0].input, expected);
}

TEST(LocalHands, AReleaseComesAtLeastAShortPressAfterItsPress) {
  Device d;
  const pc::KeyPosition a{scan::A, false};
  d.hands.KeyDown(a);
  d.hands.KeyUp(a);
  d.hands.Button(pc::LeftButton, true);
  d.hands.Button(pc::LeftButton, false);
  d.lockstep.Flush(0);
  const Inputs m = std::get<Inputs>(*Decode(d.lockstep.TakeOutgoing()[0]).message);
  ASSERT_EQ(m.inputs.size(), 4u);
  const int64_t press = m.inputs[0].moment_us, hold = ShortestPressMs * 1000;
  EXPECT_EQ(m.inputs[1].moment_us, press + hold);
  EXPECT_EQ(m.inputs[2].moment_us, press + hold);
  // The clock stands still throughout. The key's release is pushed 30 ms past its press, and the
  // button's press cannot be stamped before that release, so it shares its moment. The button's
  // own release comes another 30 ms later: 0, 30, 30 and 60 ms after the first press.
  EXPECT_EQ(m.inputs[3].moment_us, press + 2 * hold);
}

// What the hands do, and what of it goes to the lockstep (and so to both machines).
TEST(LocalHands, SendsOnlyWhatTheOtherPageTakes) {
  struct Case {
    const char* name;
    std::function<void(LocalHands&)> act;
    std::vector<HandInput> made;
  };
  const pc::KeyPosition a{scan::A, false}, up{scan::Up, true};
  const Case cases[] = {
      {"a key outside the table is dropped",
       [](LocalHands& h) {
         // This code lies past the plain range and is neither F11 nor F12, so both the press and
         // the release are dropped.
         h.KeyDown({0x70, false});
         h.KeyUp({0x70, false});
       },
       {}},
      {"text: each character code page 437 has",
       [](LocalHands& h) { h.Text("a\u00e4\u20ac\x07z"); },
       {HandInput::Text(U'a'), HandInput::Text(U'\u00e4'), HandInput::Text(U'z')}},
      {"the pointer in 1/65536 of the picture",
       [](LocalHands& h) {
         h.PointerToFraction(0.5, 1.0);
         // Fractions outside the picture are clamped, so -1 becomes 0, while 0.25 of 65536 is
         // 16384.
         h.PointerToFraction(-1, 0.25);
       },
       {HandInput::Pointer(32768, 65535), HandInput::Pointer(0, 16384)}},
      {"a lost focus lets go of keys and buttons held",
       [&](LocalHands& h) {
         h.KeyDown(a);
         h.KeyDown(up);
         h.KeyUp(a);
         h.Button(pc::RightButton, true);
         // The A key went up before, so only Up and the right button are left to release, keys
         // before buttons.
         h.ReleaseAll();
       },
       {HandInput::KeyDown(a), HandInput::KeyDown(up), HandInput::KeyUp(a),
        HandInput::MouseButton(pc::RightButton, true), HandInput::KeyUp(up),
        HandInput::MouseButton(pc::RightButton, false)}},
      {"the first pad plays, a second does nothing, an unplugged pad lets go",
       [](LocalHands& h) {
         EXPECT_EQ(h.PadConnected(7), 2);
         EXPECT_EQ(h.PadConnected(8), 0);
         h.PadButton(8, pads::Button::A, true);
         h.PadButton(7, pads::Button::B, true);
         // B is held already, so this second press adds no input.
         h.PadButton(7, pads::Button::B, true);
         h.PadDisconnected(8);
         h.PadDisconnected(7);
         // Pad 7 is no longer the device's pad, so this press is dropped.
         h.PadButton(7, pads::Button::A, true);
       },
       {HandInput::Pad(pads::Button::B, true), HandInput::Pad(pads::Button::B, false)}},
  };
  for (const Case& c : cases) {
    Device d;
    c.act(d.hands);
    d.lockstep.Flush(0);
    // The other page says its inputs are complete far enough for all of ours to be due.
    d.lockstep.Receive(Encode(Inputs{0, (FirstInputDelayMs + 200) * 1000, {}}), 0);
    // A lockstep that has ended hands out no inputs, which would let the case that expects none
    // pass for the wrong reason.
    ASSERT_EQ(d.lockstep.Ended(), Lockstep::End::None) << d.lockstep.EndDetail();
    EXPECT_EQ(d.Made(), c.made) << c.name;
  }
}

}  // namespace
}  // namespace host::online
