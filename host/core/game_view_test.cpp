/*
 * Checks the view in two ways: by playing the game from a script and noting what ViewGame says at
 * each named shot, and by painting single pixels for the quit prompt's test. In a scripted run the
 * machine's clock calls Turn, which advances the script. The script's steps come back through Act
 * and Holds, and a HostStop thrown from Turn unwinds the game when the script ends or a wait times
 * out. The tests then look up the noted views by shot name.
 */
#include "host/core/game_view.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/race/colours.h"
#include "game/race/race_geometry.h"
#include "host/core/host_core.h"
#include "host/core/machine_clock.h"
#include "host/core/script_actions.h"
#include "host/script/script.h"
#include "host/script/script_player.h"
#include "host/script/wait_checks.h"

namespace host {
namespace {

// Stands in for the programs the game would start: each run returns 0 at once.
class NoIntro final : public pc::ProgramRunner {
 public:
  int Run(const std::string&, const std::string&) override { return 0; }
};

// The real game on machine time, played by a script; at each `shot NAME` the view is noted.
class ViewedGame final : script::ScriptPlayer::Host {
 public:
  explicit ViewedGame(const std::string& script)
      : player_(script::ParseScript(script, "test").steps, 0),
        clock_(0, [this](int64_t now) { return Turn(now); }),
        core_(clock_, programs_, "/farm") {}

  std::map<std::string, GameView> Play() {
    // The exit code is dropped, so a timed-out wait (124) shows up only as a missing view; the
    // tests therefore check that a shot is present before they read it.
    core_.RunGame();
    return views_;
  }

 private:
  // Notes the time before advancing the script, since the player may ask NowUs during Advance. The
  // returned time is the script's next one.
  int64_t Turn(int64_t now_us) {
    now_us_ = now_us;
    const int64_t next = player_.Advance(now_us, *this);
    if (player_.TimedOut()) throw HostStop{124, "a wait timed out"};
    if (player_.Ended()) throw HostStop{0, ""};
    return next;
  }
  void Act(const script::Step& step) override {
    // Input steps are done by ActOnGame, which the core then receives; only a step it does not
    // take can be a shot.
    if (ActOnGame(step, core_)) return;
    // This runs inside the clock's callback, on the thread that runs the game, as ViewGame needs
    // for the race's end.
    if (step.kind == script::StepKind::Shot) views_[step.text] = ViewGame(core_.Machine());
  }
  bool Holds(const script::Step& step) override {
    return script::ScreenShows(step, core_.Machine().video);
  }
  int64_t NowUs() override { return now_us_; }

  script::ScriptPlayer player_;
  NoIntro programs_;
  // Declared before core_, which keeps a reference to it, so it is built first and destroyed last.
  MachineClock clock_;
  HostCore core_;
  int64_t now_us_ = 0;
  std::map<std::string, GameView> views_;
};

struct Expected {
  const char* shot;
  bool graphics, pointer, line, prompt, enter, any_key, esc;
};

// Every screen of a game against the computer, and the quit prompt opened, refused and opened
// again: what the view says there.
TEST(GameView, SaysWhatEachScreenShowsAndWaitsFor) {
  // Each wait-text holds the script until its screen stands, so a shot cannot be taken too early.
  // Esc is still held at the prompt's shot and released before n answers it.
  const std::string script =
      "wait-text Player 1, enter your name\nshot name\ntap enter\n"
      "wait-text HIGHLITED\nshot choice\ntap c\n"
      "wait-text PRESS ENTER WHEN READY\nshot skill\ntap enter\n"
      "wait-text Press any key to start\nshot start\ntap space\n"
      "wait-graphics\nwait 300\nshot race\n"
      "press esc\nwait 1200\nshot prompt\nrelease esc\ntap n\nwait 300\nshot answered\n";
  const std::map<std::string, GameView> views = ViewedGame(script).Play();
  // One row for each shot. In the race, for example, graphics without a prompt gives esc; with the
  // prompt up, esc turns false and wants_yes_no, checked against the prompt column, turns true.
  const Expected cases[] = {
      // shot       graphics pointer line   prompt enter  any_key esc
      {"name", false, false, true, false, false, false, false},
      {"choice", false, true, false, false, false, false, false},
      {"skill", false, true, false, false, true, false, false},
      {"start", false, false, false, false, false, true, false},
      {"race", true, false, false, false, false, false, true},
      {"prompt", true, false, false, true, false, false, false},
      {"answered", true, false, false, false, false, false, true},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.shot);
    // Fatal, because views.at below would throw for a missing shot.
    ASSERT_TRUE(views.contains(e.shot)) << "the script did not get there";
    const GameView& v = views.at(e.shot);
    EXPECT_EQ(v.graphics_mode, e.graphics);
    EXPECT_EQ(v.pointer_shown, e.pointer);
    EXPECT_EQ(v.waits_for_line, e.line);
    EXPECT_EQ(v.quit_prompt, e.prompt);
    EXPECT_EQ(v.wants_yes_no, e.prompt);
    EXPECT_EQ(v.waits_for_enter, e.enter);
    EXPECT_EQ(v.waits_for_any_key, e.any_key);
    EXPECT_EQ(v.wants_enter, e.enter || e.any_key);
    EXPECT_EQ(v.wants_esc, e.esc);
  }
}

// After a race the result screen waits for any key: Enter for a touch player, no Esc.
TEST(GameView, TheRaceResultWaitsForAnyKey) {
  // Up is held from 70% until the hint shows 99%, and then Enter leaves the skill screen. The long
  // last wait gives the race time to end with no key pressed.
  const std::string script =
      "wait-text Player 1, enter your name\ntap enter\nwait-text HIGHLITED\ntap c\n"
      "wait-text  70%\npress up\nwait-text  99%\nrelease up\ntap enter\n"
      "wait-text Press any key to start\ntap space\nwait-graphics\nwait 120000\nshot result\n";
  const std::map<std::string, GameView> views = ViewedGame(script).Play();
  ASSERT_TRUE(views.contains("result"));
  const GameView& v = views.at("result");
  EXPECT_TRUE(v.graphics_mode && v.waits_for_any_key && v.wants_enter);
  EXPECT_FALSE(v.wants_esc || v.quit_prompt);
}

// The prompt's box holds its colour on black and nothing else: a pig's pink in it, or a box
// all black, is no prompt.
TEST(GameView, TheQuitPromptIsItsColourOnBlackInItsBox) {
  NoIntro programs;
  // No game runs in this test, so the callback has no turn to plan and names the farthest time.
  MachineClock clock(0, [](int64_t) { return INT64_MAX; });
  HostCore core(clock, programs, "/farm");
  pc::Machine& machine = core.Machine();
  auto set = [&](int x, int y, uint8_t colour) {
    // Held for one pixel only, so it is free again when ViewScreen takes its read lock.
    auto lock = machine.video.Lock();
    machine.video.State().Pixel(x, y) = colour;
  };
  {
    auto lock = machine.video.Lock();
    machine.video.SetModeLocked(pc::VideoMode::Graphics640x480);
  }
  EXPECT_FALSE(ViewScreen(machine).quit_prompt) << "a black box";
  set(game::QuitPromptX + 5, game::QuitPromptY + 5, game::QuitPromptColour);
  EXPECT_TRUE(ViewScreen(machine).quit_prompt);
  set(game::QuitPromptX + game::QuitPromptWidth - 1, game::QuitPromptY + game::QuitPromptHeight - 1,
      game::colour::PigPink);
  // The corner is the last pixel scanned, so the prompt's colour has already been seen by then and
  // must still not decide.
  EXPECT_FALSE(ViewScreen(machine).quit_prompt) << "another colour in the box's corner";
  set(game::QuitPromptX + game::QuitPromptWidth - 1, game::QuitPromptY + game::QuitPromptHeight - 1,
      0);
  set(game::QuitPromptX + game::QuitPromptWidth, game::QuitPromptY, game::colour::PigPink);
  // The pink pixel is in the first column right of the box, which the scan's exclusive bound
  // leaves out.
  EXPECT_TRUE(ViewScreen(machine).quit_prompt) << "outside the box counts for nothing";
}

}  // namespace
}  // namespace host
