/*
 * Checks the encoder and the validator against each other: sound messages must pass through Encode
 * and Decode unchanged, and damaged ones must come back with no message and a reason. Many damaged
 * cases start from a valid encoding and change one thing, either a byte at a fixed offset or a
 * field before encoding, so the offsets here are tied to the wire layout. The tests share no
 * state, as the helpers build fresh values on each call.
 */
#include "host/core/online/wire.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/core/host_core.h"
#include "host/core/online/lockstep.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/mouse/mouse_driver.h"

namespace host::online {
namespace {

namespace scan = pc::scan;

// Moments may repeat but not go back, or Decode would refuse the list; the pairs at 1000, 2000 and
// 3000 cover equal moments. The pointer fills both halves of its value: 65535 | 12345 << 16 is
// 0x3039FFFF.
std::vector<TimedInput> OneOfEachKind() {
  HandInput key_down = HandInput::KeyDown({scan::Enter, true}, true);
  key_down.caps_lock = true;
  key_down.num_lock = true;
  return {{1000, key_down},
          {1000, HandInput::KeyUp({scan::A, false})},
          {2000, HandInput::Text(U'\u00e4')},
          {2000, HandInput::Pointer(65535, 12345)},
          {3000, HandInput::MouseButton(pc::MiddleButton, true)},
          {3000, HandInput::Pad(pads::Button::Right, true)},
          {4000, HandInput::CtrlBreak()}};
}

TEST(Wire, EveryKindOfMessageComesBackAsSent) {
  // Beside ordinary values the list holds edges that must be accepted: empty Inputs and History,
  // the largest u32 as an id, and NotPaced. The Resume's two complete-through moments differ, so
  // swapped players would show.
  const std::vector<Message> messages = {
      Hello{ProtocolVersion, 1'000'000'000},
      Inputs{7, 5000, OneOfEachKind()},
      Inputs{0, 0, {}},
      StateHash{3, 0xfedcba9876543210},
      Ping{42},
      Pong{0xffffffff, 123'456},
      Pong{43, Pong::NotPaced},
      Resume{ProtocolVersion, 1'000'000'000, 12, {13'000'000, 12'990'000}, 3},
      History{{{1000, Player::Two, HandInput::Text(U'b')},
               {1000, Player::One, HandInput::KeyDown({scan::Space, false})},
               {900'000, Player::One, HandInput::Pad(pads::Button::A, false)}}},
      History{},
  };
  for (const Message& m : messages) {
    const std::vector<uint8_t> bytes = Encode(m);
    EXPECT_LE(bytes.size(), MaxMessageBytes);
    const Decoded back = Decode(bytes);
    // ASSERT leaves the test on failure, so the next line never dereferences an empty optional.
    ASSERT_TRUE(back.message) << back.refusal;
    EXPECT_EQ(*back.message, m);
  }
}

TEST(Wire, AFullMessageFitsTheLimit) {
  // 14 header bytes and 32 inputs of 16 bytes make 526.
  Inputs m{0, 1, std::vector<TimedInput>(MaxInputsPerMessage, {1, HandInput::CtrlBreak()})};
  EXPECT_LE(Encode(m).size(), MaxMessageBytes);
  EXPECT_TRUE(Decode(Encode(m)).message);
  // This is the tight one: 2 header bytes and 60 entries of 17 make 1022 of the 1024 allowed, so a
  // 61st entry would not fit.
  History h{
      std::vector<StampedInput>(MaxHistoryPerMessage, {1, Player::Two, HandInput::CtrlBreak()})};
  EXPECT_LE(Encode(h).size(), MaxMessageBytes);
  EXPECT_TRUE(Decode(Encode(h)).message);
}

// The bytes of an Inputs message holding one input, changed by `edit`.
std::vector<uint8_t> OneInput(const HandInput& in,
                              std::function<void(std::vector<uint8_t>&)> edit) {
  // The input's moment equals the complete-through moment, 100, so a refusal comes from the edit
  // alone.
  std::vector<uint8_t> bytes = Encode(Inputs{0, 100, {{100, in}}});
  edit(bytes);
  return bytes;
}
// Kind, sequence, complete-through moment and count come first: 1 + 4 + 8 + 1 = 14. That puts the
// count at 13 and the moment's top byte at 12, which the cases below use as bare numbers.
constexpr size_t InputAt = 14;  // where the first input starts
// Within an input the moment takes bytes 0 to 7 and the kind byte 8.
constexpr size_t CodeAt = InputAt + 9, FlagsAt = InputAt + 10, ZeroAt = InputAt + 11,
                 ValueAt = InputAt + 12;

struct Forged {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<Forged> ForgedBytes() {
  const HandInput key = HandInput::KeyDown({scan::A, false});
  // Position and value are captured by copy, because the returned function runs after `set` has
  // ended.
  auto set = [](size_t at, uint8_t v) { return [=](std::vector<uint8_t>& b) { b[at] = v; }; };
  std::vector<uint8_t> too_large(MaxMessageBytes + 1, 0);
  // A known kind, so that the message is not refused merely for its first byte.
  too_large[0] = 2;
  std::vector<uint8_t> too_many = Encode(Inputs{0, 100, {}});
  too_many[13] = MaxInputsPerMessage + 1;
  // The length agrees with the raised count, 14 + 33 * 16 = 542 bytes, so neither a mismatch nor
  // the message size limit explains the refusal.
  too_many.resize(14 + (MaxInputsPerMessage + 1) * InputBytes, 0);
  const Resume resume{ProtocolVersion, 1'000'000'000, 0, {100, 100}, 1};
  auto resume_with = [&](std::function<void(Resume&)> edit) {
    Resume r = resume;
    edit(r);
    return Encode(r);
  };
  const StampedInput stamped{100, Player::Two, key};
  std::vector<uint8_t> no_player = Encode(History{{stamped}});
  // Byte 2 is the first entry's player, after the kind and the count; 1 and 2 are the valid ones.
  no_player[2] = 3;
  std::vector<uint8_t> history_cut = Encode(History{{stamped}});
  history_cut.pop_back();
  // Cases built with Encode rely on it writing bad values as given, leaving the refusal to Decode.
  // Numbers are little-endian, so 0x80 in a moment's last byte makes it negative, and 0x20 in the
  // second byte of the text 'a' (0x61) makes 0x2061.
  return {
      {"empty", {}},
      {"resume cut short", {6, 1, 0}},
      {"resume without a clock start", resume_with([](Resume& r) { r.clock_start_s = 0; })},
      {"resume before switch-on", resume_with([](Resume& r) { r.complete_through_us[1] = -1; })},
      {"resume of a history too long",
       resume_with([](Resume& r) { r.count = MaxHistoryInputs + 1; })},
      {"history of no player", no_player},
      {"history cut short", history_cut},
      {"history out of order", Encode(History{{{200, Player::One, key}, {100, Player::One, key}}})},
      {"unknown kind", {9, 0, 0, 0, 0}},
      {"kind zero", {0}},
      {"too large", too_large},
      {"hello cut short", {1, 1, 0}},
      {"ping too long", {4, 1, 0, 0, 0, 0}},
      {"pong too short", {5, 1, 0, 0, 0}},
      {"pong paced before switch-on", Encode(Pong{1, -2})},
      {"hash cut short", {3, 1, 0, 0, 0}},
      {"inputs header cut short", {2, 0, 0, 0}},
      {"more inputs than the limit", too_many},
      {"count beyond the bytes", OneInput(key, set(13, 2))},
      {"bytes beyond the count", OneInput(key, [](auto& b) { b.push_back(0); })},
      {"key outside the table", OneInput(key, set(CodeAt, 0x59))},
      {"key zero", OneInput(key, set(CodeAt, 0))},
      {"grey key outside the table", OneInput(key, set(FlagsAt, 1))},
      {"key break code", OneInput(key, set(CodeAt, 0x9E))},
      {"key with an unknown flag", OneInput(key, set(FlagsAt, 0x40))},
      {"key up with a lock flag", OneInput(HandInput::KeyUp({scan::A}), set(FlagsAt, 4))},
      {"reserved byte set", OneInput(key, set(ZeroAt, 1))},
      {"input of unknown kind", OneInput(key, set(InputAt + 8, 8))},
      {"input of kind zero", OneInput(key, set(InputAt + 8, 0))},
      {"mouse button 3", OneInput(HandInput::MouseButton(1, true), set(CodeAt, 3))},
      {"pad button 10", OneInput(HandInput::Pad(pads::Button::A, true), set(CodeAt, 10))},
      {"text control character", OneInput(HandInput::Text(U'a'), set(ValueAt, 0x07))},
      {"text beyond Unicode", OneInput(HandInput::Text(U'a'), set(ValueAt + 3, 0x7f))},
      {"text not in code page 437", OneInput(HandInput::Text(U'a'), set(ValueAt + 1, 0x20))},
      {"break with a value", OneInput(HandInput::CtrlBreak(), set(ValueAt, 1))},
      {"input at moment 0", OneInput(key, [](auto& b) { std::fill_n(b.begin() + InputAt, 8, 0); })},
      {"input before switch-on", OneInput(key, set(InputAt + 7, 0x80))},
      {"complete before switch-on", OneInput(key, set(12, 0x80))},
      {"clock start beyond 9999", Encode(Hello{ProtocolVersion, LatestTimeOfDayS + 1})},
  };
}

TEST(Wire, ForgedBytesAreRefusedWithAReason) {
  for (const Forged& f : ForgedBytes()) {
    const Decoded d = Decode(f.bytes);
    EXPECT_FALSE(d.message) << f.name;
    EXPECT_FALSE(d.refusal.empty()) << f.name;
  }
}

TEST(Wire, InputsOutOfOrderWithinAMessageAreRefused) {
  const HandInput a = HandInput::KeyDown({scan::A, false});
  EXPECT_FALSE(Decode(Encode(Inputs{0, 100, {{50, a}, {40, a}}})).message);
  // Equal moments are in order; only a step back is refused.
  EXPECT_TRUE(Decode(Encode(Inputs{0, 100, {{40, a}, {40, a}, {50, a}}})).message);
  // A history's order is each player's own.
  EXPECT_TRUE(
      Decode(Encode(History{{{200, Player::One, a}, {100, Player::Two, a}, {300, Player::Two, a}}}))
          .message);
}

}  // namespace
}  // namespace host::online
