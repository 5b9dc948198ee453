/*
 * Checks that the hash repeats for an unchanged machine and changes with each of a range of small
 * edits. Every case starts from a new TestMachine, makes one edit to the machine or to the game's
 * globals, and compares the hash with the one taken at the start.
 */
#include "host/core/online/state_hash.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/cycle/players.h"
#include "game/race/race_state.h"
#include "game/test_machine.h"

namespace host::online {
namespace {

TEST(StateHash, AnyPartOfTheStateChangesIt) {
  const struct {
    const char* name;
    std::function<void(pc::Machine&)> change;
  } cases[] = {
      {"a pixel",
       [](pc::Machine& m) {
         auto lock = m.video.Lock();
         // The last pixel of a 640x480 screen, so a hash that stopped short of the end would fail.
         m.video.State().Pixel(639, 479) = 1;
       }},
      {"a text cell's attribute",
       [](pc::Machine& m) {
         auto lock = m.video.Lock();
         m.video.State().Cell(0, 24).attribute = 0x17;
       }},
      {"the cursor",
       [](pc::Machine& m) {
         auto lock = m.video.Lock();
         m.video.State().cursor_row = 3;
       }},
      {"a DAC entry",
       [](pc::Machine& m) {
         auto lock = m.video.Lock();
         m.video.State().dac[255].b = 1;
       }},
      {"a pig's distance", [](pc::Machine&) { game::Race.DistanceRun[1] = 1; }},
      {"a track cell", [](pc::Machine&) { game::TrackCell(0, 9) = 5; }},
      {"a name", [](pc::Machine&) { game::Setup.PlayerName[1] = "A"; }},
      {"the skill", [](pc::Machine&) { game::Setup.SkillLevel = 71; }},
      {"the random sequence", [](pc::Machine& m) { m.random.Next(); }},
  };
  uint64_t unchanged = 0;
  {
    game::TestMachine t;
    unchanged = MachineStateHash(t.machine);
    EXPECT_EQ(MachineStateHash(t.machine), unchanged);
  }
  for (const auto& c : cases) {
    game::TestMachine t;
    // Some cases edit globals that outlive the machine, so this also shows that a new TestMachine
    // puts them back; otherwise a later case could pass on an earlier one's change.
    EXPECT_EQ(MachineStateHash(t.machine), unchanged) << c.name;
    c.change(t.machine);
    EXPECT_NE(MachineStateHash(t.machine), unchanged) << c.name;
  }
}

}  // namespace
}  // namespace host::online
