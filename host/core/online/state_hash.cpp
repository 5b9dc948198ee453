/*
 * Folds the machine's video state, the game's globals and the random generator's state into one
 * 64-bit number. MachineStateHash feeds them in a fixed order to a single Fnv1a, whose typed
 * methods all end in Bytes. The order and width of what is fed are part of the result, so two
 * peers can compare hashes only if both feed the same fields in the same way.
 */
#include "host/core/online/state_hash.h"

#include <array>
#include <span>
#include <string>
#include <type_traits>

#include "game/cycle/game_cycle.h"
#include "game/cycle/players.h"
#include "game/input/mouse.h"
#include "game/race/race_images.h"
#include "game/race/race_state.h"
#include "game/sound/tone_output.h"

namespace host::online {
namespace {

// 64-bit FNV-1a: simple, and any changed byte changes the hash.
class Fnv1a {
 public:
  void Bytes(std::span<const uint8_t> bytes) {
    constexpr uint64_t Prime = 0x100000001b3;
    // The xor comes before the multiply, as FNV-1a has it. Multiplying by an odd number can be
    // undone modulo 2^64, so two hashes that differ stay different while the same bytes follow.
    for (uint8_t b : bytes) hash_ = (hash_ ^ b) * Prime;
  }
  template <typename T>
  void Value(T v) {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
    uint8_t bytes[sizeof(T)];
    // Takes the bytes from the value by shifting, low byte first, so the host's byte order doesn't
    // matter: a 16-bit 0x0102 is hashed as 02, 01.
    for (size_t i = 0; i < sizeof(T); ++i)
      bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
    Bytes(bytes);
  }
  template <typename... T>
  void Each(T... values) {
    (Value(values), ...);
  }
  template <typename T, size_t N>
  void Values(const std::array<T, N>& values) {
    for (const T& v : values) Value(v);
  }
  void Text(const std::string& s) {
    // The length goes first to keep neighbouring strings apart: without it the names "AB", "C" and
    // "A", "BC" would hash alike.
    Value(s.size());
    Bytes({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
  }
  void Image(const game::Image& image) {
    Value(image.size);
    // An image without a buffer still adds its size.
    if (image.buffer) Bytes({static_cast<const uint8_t*>(image.buffer), image.size});
  }
  uint64_t Hash() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325;
};

void Video(pc::VideoMemory& video, Fnv1a& h) {
  // Held until everything is hashed, so that mode, text and pixels come from the same state.
  auto lock = video.ReadLock();
  const pc::VideoState& s = video.State();
  h.Value(s.mode);
  for (const pc::TextCell& cell : s.text) h.Each(cell.character, cell.attribute);
  h.Each(s.cursor_column, s.cursor_row, s.cursor_start, s.cursor_end);
  h.Bytes(s.pixels);
  h.Bytes(s.palette);
  for (const pc::Rgb6& c : s.dac) h.Each(c.r, c.g, c.b);
}

void Race(const game::RaceState& r, Fnv1a& h) {
  h.Each(r.CurrentLane, r.CellIndex, r.DrawColour, r.FirstFrame, r.LegPhase);
  h.Values(r.JumpPhase);
  h.Values(r.JumpHeight);
  for (const game::Track& track : r.Tracks) h.Values(track);
  h.Values(r.StuckCount);
  h.Values(r.StepCount);
  h.Values(r.DistanceRun);
  h.Each(r.Lane0Stuck, r.Lane1Running, r.RaceOver, r.QuitConfirmed);
}

}  // namespace

uint64_t MachineStateHash(pc::Machine& machine) {
  Fnv1a h;
  Video(machine.video, h);
  Race(game::Race, h);
  for (const std::string& name : game::Setup.PlayerName) h.Text(name);
  h.Text(game::Setup.OpponentKind);
  h.Each(game::Setup.SkillLevel, game::GraphDriver, game::GraphMode, game::MouseShown,
         game::FmPresent, game::FmEnabled);
  h.Image(game::JumpImage);
  h.Image(game::QuitPromptImage);
  for (const game::Image& label : game::LabelImages) h.Image(label);
  h.Value(machine.random.State());
  return h.Hash();
}

}  // namespace host::online
