/*
 * Turns the peers' messages into bytes and back. Encode writes a kind byte and then the fields,
 * low byte first, through Writer; Decode picks the message by that first byte and reads the fields
 * in the same order through Reader. The decoding side checks lengths before it reads and ranges
 * before it accepts, and answers with either a message or the reason for refusing it. Inputs and
 * History share one layout for an input, so EncodeInput and DecodeInput must change together,
 * along with the size constants.
 */
#include "host/core/online/wire.h"

#include "host/core/host_core.h"
#include "host/core/online/key_table.h"
#include "pc/fonts/cp437.h"
#include "pc/mouse/mouse_driver.h"

namespace host::online {
namespace {

// These numbers are the first byte of a message, so both peers must agree on them: a new kind goes
// at the end. They start at 1, which leaves 0 as no kind.
enum class Kind : uint8_t { Hello = 1, Inputs, Hash, Ping, Pong, Resume, History };

// Kind 1, version 1, clock start 8.
constexpr size_t HelloBytes = 10;
// Kind 1, sequence 4, complete-through moment 8, count 1; the inputs follow.
constexpr size_t InputsHeaderBytes = 14;
constexpr size_t HashBytes = 13;
constexpr size_t PingBytes = 5;
constexpr size_t PongBytes = 13;
// Kind 1, version 1, clock start 8, compared-through 4, two complete-through moments of 8 each,
// count 4: 34 in all.
constexpr size_t ResumeBytes = 34;
constexpr size_t HistoryHeaderBytes = 2;
// In a history each input has a byte in front that says whose it is.
constexpr size_t HistoryEntryBytes = 1 + InputBytes;
// Fails the build if a full history message could outgrow what Decode accepts.
static_assert(HistoryHeaderBytes + MaxHistoryPerMessage * HistoryEntryBytes <= MaxMessageBytes);

// An input's flags.
constexpr uint8_t GreyFlag = 1, TextFollowsFlag = 2, CapsLockFlag = 4, NumLockFlag = 8,
                  DownFlag = 16;
// All the flags but DownFlag: for a key, the input's kind already says whether it went down.
constexpr uint8_t KeyDownFlags = GreyFlag | TextFollowsFlag | CapsLockFlag | NumLockFlag;

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(v); }
  void U32(uint32_t v) {
    // Low byte first on any host: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

class Reader {
 public:
  // The reads don't look for the end of the span, so whoever reads must have checked the length
  // first. The span isn't a copy either; its bytes have to outlive the reader.
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint8_t U8() { return bytes_[at_++]; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{bytes_[at_++]} << (8 * i);
    return v;
  }
  uint64_t U64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t{bytes_[at_++]} << (8 * i);
    return v;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Each kind of input takes the same 16 bytes: moment 8, kind, code, flags and a zero byte, then a
// value of 4. Fields that a kind doesn't use stay zero, and DecodeInput insists on that.
void EncodeInput(const TimedInput& timed, Writer& w) {
  const HandInput& in = timed.input;
  uint8_t code = 0, flags = 0;
  uint32_t value = 0;
  switch (in.kind) {
    case HandInput::Kind::KeyDown:
    case HandInput::Kind::KeyUp:
      code = in.key.make_code;
      flags = (in.key.grey ? GreyFlag : 0) | (in.text_follows ? TextFollowsFlag : 0) |
              (in.caps_lock ? CapsLockFlag : 0) | (in.num_lock ? NumLockFlag : 0);
      break;
    case HandInput::Kind::Text:
      value = in.character;
      break;
    case HandInput::Kind::Pointer:
      // Both fractions fit one value, x in the low half and y in the high: fx 1 and fy 2 make
      // 0x00020001.
      value = uint32_t{in.fx} | uint32_t{in.fy} << 16;
      break;
    case HandInput::Kind::Button:
      code = static_cast<uint8_t>(in.button);
      flags = in.down ? DownFlag : 0;
      break;
    case HandInput::Kind::PadButton:
      code = static_cast<uint8_t>(in.pad_button);
      flags = in.down ? DownFlag : 0;
      break;
    case HandInput::Kind::Break:
      break;
  }
  w.U64(static_cast<uint64_t>(timed.moment_us));
  w.U8(static_cast<uint8_t>(in.kind));
  w.U8(code);
  w.U8(flags);
  w.U8(0);
  w.U32(value);
}

// Whether `flags` holds only bits of `allowed`.
bool Only(uint8_t flags, uint8_t allowed) {
  return (flags & ~allowed) == 0;
}

bool TypableCharacter(uint32_t c) {
  constexpr uint32_t Delete = 0x7F;
  // Accepts only what the machine's character set can show. Control characters and Delete are
  // turned away, and so is anything without a code page 437 equivalent; ä passes, as 0x84.
  return c >= ' ' && c != Delete && c <= 0x10FFFF && pc::UnicodeToCp437(c) >= 0;
}

// One input, or a refusal.
std::optional<HandInput> DecodeInput(Reader& r, std::string& refusal) {
  // Declarators are initialised from left to right, so the four bytes are read in wire order. As
  // arguments of one function call they would have no such order.
  const uint8_t kind = r.U8(), code = r.U8(), flags = r.U8(), zero = r.U8();
  const uint32_t value = r.U32();
  HandInput in;
  // The byte may match no kind at all; the switch's default refuses it then.
  in.kind = static_cast<HandInput::Kind>(kind);
  in.down = (flags & DownFlag) != 0;
  // Collects the checks, so that the cases share the one refusal after the switch.
  bool ok = zero == 0;
  switch (in.kind) {
    case HandInput::Kind::KeyDown:
    case HandInput::Kind::KeyUp:
      in.key = {code, (flags & GreyFlag) != 0};
      in.text_follows = (flags & TextFollowsFlag) != 0;
      in.caps_lock = (flags & CapsLockFlag) != 0;
      in.num_lock = (flags & NumLockFlag) != 0;
      in.down = false;
      if (!InKeyTable(in.key)) {
        refusal = "a key outside the key table";
        return std::nullopt;
      }
      // A key up may carry only the grey flag; the locks and the text flag belong to a key down.
      ok = ok && value == 0 &&
           Only(flags, in.kind == HandInput::Kind::KeyDown ? KeyDownFlags : GreyFlag);
      break;
    case HandInput::Kind::Text:
      in.character = value;
      ok = ok && code == 0 && flags == 0 && TypableCharacter(value);
      break;
    case HandInput::Kind::Pointer:
      in.fx = static_cast<uint16_t>(value);
      in.fy = static_cast<uint16_t>(value >> 16);
      ok = ok && code == 0 && flags == 0;
      break;
    case HandInput::Kind::Button:
      in.button = code;
      ok = ok && value == 0 && Only(flags, DownFlag) &&
           (code == pc::LeftButton || code == pc::RightButton || code == pc::MiddleButton);
      break;
    case HandInput::Kind::PadButton:
      in.pad_button = static_cast<pads::Button>(code);
      ok = ok && value == 0 && Only(flags, DownFlag) && code < pads::ButtonCount;
      break;
    case HandInput::Kind::Break:
      ok = ok && code == 0 && flags == 0 && value == 0;
      break;
    default:
      refusal = "an input of an unknown kind";
      return std::nullopt;
  }
  if (!ok) {
    refusal = "an input with a field out of its range";
    return std::nullopt;
  }
  return in;
}

Decoded Refuse(std::string why) {
  return {std::nullopt, std::move(why)};
}

// A moment and an input, or a refusal; moments in order from `previous` on.
std::optional<TimedInput> DecodeTimed(Reader& r, int64_t& previous, std::string& refusal) {
  TimedInput timed;
  timed.moment_us = static_cast<int64_t>(r.U64());
  std::optional<HandInput> in = DecodeInput(r, refusal);
  if (!in) return std::nullopt;
  // Equal moments are fine, so 5, 5, 7 passes and 5, 4 doesn't. An unsigned value too big for
  // int64_t turns negative in the cast and is refused here as well.
  if (timed.moment_us <= 0 || timed.moment_us < previous) {
    refusal = "inputs out of order or before switch-on";
    return std::nullopt;
  }
  previous = timed.moment_us;
  timed.input = *in;
  return timed;
}

Decoded DecodeInputs(Reader& r, size_t size) {
  Inputs m;
  m.sequence = r.U32();
  m.complete_through_us = static_cast<int64_t>(r.U64());
  const size_t count = r.U8();
  if (count > MaxInputsPerMessage) return Refuse("too many inputs in one message");
  // The length has to fit the count exactly: two inputs need 14 + 2 * InputBytes. This is what
  // keeps the loop's reads within the message, and it leaves no stray bytes at the end.
  if (size != InputsHeaderBytes + count * InputBytes)
    return Refuse("a message of the wrong length");
  if (m.complete_through_us < 0) return Refuse("a moment before switch-on");
  int64_t previous = 0;
  for (size_t i = 0; i < count; ++i) {
    std::string refusal;
    std::optional<TimedInput> timed = DecodeTimed(r, previous, refusal);
    if (!timed) return Refuse(refusal);
    m.inputs.push_back(*timed);
  }
  return {m, {}};
}

Decoded DecodeResume(Reader& r) {
  Resume m;
  m.version = r.U8();
  m.clock_start_s = static_cast<int64_t>(r.U64());
  m.compared_through = r.U32();
  for (int64_t& complete : m.complete_through_us) complete = static_cast<int64_t>(r.U64());
  m.count = r.U32();
  // Unlike a Hello, a Resume may not have a clock start of 0.
  if (m.clock_start_s <= 0 || m.clock_start_s > LatestTimeOfDayS)
    return Refuse("a clock start out of its range");
  for (const int64_t complete : m.complete_through_us) {
    if (complete < 0) return Refuse("a moment before switch-on");
  }
  if (m.count > MaxHistoryInputs) return Refuse("a history too long");
  return {m, {}};
}

// Each player's inputs in order within the message; across messages the lockstep checks.
Decoded DecodeHistory(Reader& r, size_t size) {
  const size_t count = r.U8();
  if (count > MaxHistoryPerMessage) return Refuse("too many inputs in one message");
  if (size != HistoryHeaderBytes + count * HistoryEntryBytes)
    return Refuse("a message of the wrong length");
  History m;
  // One moment per player, since the two streams are ordered separately: player 1 at 50 and then
  // player 2 at 20 is in order, but player 1 at 40 after that is not.
  std::array<int64_t, 2> previous{};
  for (size_t i = 0; i < count; ++i) {
    const uint8_t player = r.U8();
    // Must come before the lookup below, which uses the player's number less one as an index.
    if (player != 1 && player != 2) return Refuse("an input of no player");
    std::string refusal;
    std::optional<TimedInput> timed = DecodeTimed(r, previous[player - 1], refusal);
    if (!timed) return Refuse(refusal);
    m.inputs.push_back({timed->moment_us, player == 1 ? Player::One : Player::Two, timed->input});
  }
  return {m, {}};
}

}  // namespace

std::vector<uint8_t> Encode(const Message& message) {
  Writer w;
  if (const auto* m = std::get_if<Hello>(&message)) {
    w.U8(static_cast<uint8_t>(Kind::Hello));
    w.U8(m->version);
    w.U64(static_cast<uint64_t>(m->clock_start_s));
  } else if (const auto* m = std::get_if<Inputs>(&message)) {
    w.U8(static_cast<uint8_t>(Kind::Inputs));
    w.U32(m->sequence);
    w.U64(static_cast<uint64_t>(m->complete_through_us));
    // The count travels in a single byte, and Decode refuses more than MaxInputsPerMessage, so a
    // longer list has to be split before it gets here.
    w.U8(static_cast<uint8_t>(m->inputs.size()));
    for (const TimedInput& timed : m->inputs) EncodeInput(timed, w);
  } else if (const auto* m = std::get_if<StateHash>(&message)) {
    w.U8(static_cast<uint8_t>(Kind::Hash));
    w.U32(m->second);
    w.U64(m->hash);
  } else if (const auto* m = std::get_if<Ping>(&message)) {
    w.U8(static_cast<uint8_t>(Kind::Ping));
    w.U32(m->id);
  } else if (const auto* m = std::get_if<Pong>(&message)) {
    w.U8(static_cast<uint8_t>(Kind::Pong));
    w.U32(m->id);
    w.U64(static_cast<uint64_t>(m->paced_us));
  } else if (const auto* m = std::get_if<Resume>(&message)) {
    w.U8(static_cast<uint8_t>(Kind::Resume));
    w.U8(m->version);
    w.U64(static_cast<uint64_t>(m->clock_start_s));
    w.U32(m->compared_through);
    for (const int64_t complete : m->complete_through_us) w.U64(static_cast<uint64_t>(complete));
    w.U32(m->count);
  } else if (const auto* m = std::get_if<History>(&message)) {
    w.U8(static_cast<uint8_t>(Kind::History));
    // The same holds for a history, with MaxHistoryPerMessage as the limit.
    w.U8(static_cast<uint8_t>(m->inputs.size()));
    for (const StampedInput& in : m->inputs) {
      w.U8(in.player == Player::One ? 1 : 2);
      EncodeInput({in.moment_us, in.input}, w);
    }
  }
  // A message type without a branch above would leave as an empty vector, which Decode refuses, so
  // a new type needs both a branch here and a case there.
  return w.Take();
}

Decoded Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() > MaxMessageBytes) return Refuse("a message too large");
  // Needed before the first read, which takes the kind byte without looking at the length.
  if (bytes.empty()) return Refuse("an empty message");
  Reader r(bytes);
  const Kind kind = static_cast<Kind>(r.U8());
  auto length_is = [&](size_t n) { return bytes.size() == n; };
  switch (kind) {
    case Kind::Hello: {
      if (!length_is(HelloBytes)) return Refuse("a message of the wrong length");
      Hello m;
      m.version = r.U8();
      m.clock_start_s = static_cast<int64_t>(r.U64());
      if (m.clock_start_s < 0 || m.clock_start_s > LatestTimeOfDayS)
        return Refuse("a clock start out of its range");
      return {m, {}};
    }
    case Kind::Inputs:
      // Only the fixed part can be checked yet; the count that settles the full length is inside
      // it, so DecodeInputs checks the rest.
      if (bytes.size() < InputsHeaderBytes) return Refuse("a message of the wrong length");
      return DecodeInputs(r, bytes.size());
    case Kind::Hash: {
      if (!length_is(HashBytes)) return Refuse("a message of the wrong length");
      StateHash m;
      m.second = r.U32();
      m.hash = r.U64();
      return {m, {}};
    }
    case Kind::Ping:
      if (!length_is(PingBytes)) return Refuse("a message of the wrong length");
      return {Ping{r.U32()}, {}};
    case Kind::Pong: {
      if (!length_is(PongBytes)) return Refuse("a message of the wrong length");
      Pong m;
      m.id = r.U32();
      m.paced_us = static_cast<int64_t>(r.U64());
      // NotPaced is itself a legal value and the lowest one.
      if (m.paced_us < Pong::NotPaced) return Refuse("a paced moment out of its range");
      return {m, {}};
    }
    case Kind::Resume:
      if (!length_is(ResumeBytes)) return Refuse("a message of the wrong length");
      return DecodeResume(r);
    case Kind::History:
      if (bytes.size() < HistoryHeaderBytes) return Refuse("a message of the wrong length");
      return DecodeHistory(r, bytes.size());
  }
  // Reached when the first byte is no Kind, as the switch has no default.
  return Refuse("a message of an unknown kind");
}

}  // namespace host::online
