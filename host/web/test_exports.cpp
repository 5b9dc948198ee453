// The functions of the page only its tests call (with ?test in the page's address): start a game
// with a script, play a script at wall time, look at the screen and the race's pigs, take shots,
// stop the game.
#include <emscripten.h>

#include <memory>
#include <string>

#include "game/race/race_state.h"
#include "game/race/run_race.h"
#include "host/events/exit_codes.h"
#include "host/script/script.h"
#include "host/web/session.h"
#include "host/web/test_steps.h"
#include "host/web/wall_time_script.h"

using webhost::ThePage;

namespace {

std::unique_ptr<webhost::WallTimeScript> wall_time_script;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void grunzel_test_mode() {
  ThePage().test_mode = true;
}
// `clock`: 0 the page's own clock with the test's events, 1 the script on machine time, 2 the
// script on the page's own clock.
EMSCRIPTEN_KEEPALIVE void grunzel_test_start(const char* script, int clock, double clock_start_s,
                                             int show_intro) {
  webhost::TestOptions& t = ThePage().next_test;
  t.active = true;
  t.machine_time = clock == 1;
  t.paced = clock == 2;
  t.clock_start_s = static_cast<int64_t>(clock_start_s);
  t.show_intro = show_intro != 0;
  t.script = script;
  ThePage().play_again = true;
}
// Plays `script` at wall time from now: {} or {"error": "..."} when it does not parse.
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_wall_time_start(const char* script) {
  static std::string json;
  script::ParseResult parsed = script::ParseScript(script, "page");
  if (!parsed.error.empty()) {
    wall_time_script.reset();
    json = "{\"error\":" + webhost::Quoted(parsed.error) + "}";
  } else {
    wall_time_script =
        std::make_unique<webhost::WallTimeScript>(std::move(parsed.steps), ThePage().games_ended);
    json = "{}";
  }
  return json.c_str();
}
// Acts out what is due; the milliseconds until the next call, negative once the script is over.
EMSCRIPTEN_KEEPALIVE double grunzel_test_wall_time_advance() {
  return wall_time_script ? wall_time_script->Advance() : -1;
}
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_wall_time_result() {
  static std::string json;
  json = wall_time_script ? wall_time_script->ResultJson() : "{}";
  return json.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_wall_time_step() {
  static std::string json;
  json = wall_time_script ? wall_time_script->CurrentStepJson() : "null";
  return json.c_str();
}
// The programs' exit codes by name (host/events/exit_codes.h), for the tests to compare with.
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_exit_codes() {
  namespace codes = host::exit_codes;
  static const std::string json = "{\"ended\":" + std::to_string(codes::Ended) +
                                  ",\"failed\":" + std::to_string(codes::Failed) +
                                  ",\"usage\":" + std::to_string(codes::Usage) +
                                  ",\"timedOut\":" + std::to_string(codes::TimedOut) +
                                  ",\"outputFailed\":" + std::to_string(codes::OutputFailed) +
                                  ",\"break\":" + std::to_string(codes::Break) + "}";
  return json.c_str();
}
EMSCRIPTEN_KEEPALIVE int grunzel_test_screen_has(const char* utf8) {
  auto* s = ThePage().session;
  return s && s->ScreenHas(utf8) ? 1 : 0;
}
// What the keyboard controller's port last gave: a key's make code, or with 80h its break code.
EMSCRIPTEN_KEEPALIVE int grunzel_test_last_scan_code() {
  auto* s = ThePage().session;
  return s ? s->LastScanCode() : 0;
}
EMSCRIPTEN_KEEPALIVE void grunzel_test_shot(const char* name) {
  if (auto* s = ThePage().session) s->Shot(name);
}
// How much page time the game's clock skipped (a frozen or hidden tab), in milliseconds: in the
// game that runs, else in the last one.
EMSCRIPTEN_KEEPALIVE double grunzel_test_skipped_ms() {
  auto* s = ThePage().session;
  return s ? s->SkippedMs() : ThePage().last_skipped_ms;
}
// The race's pigs by lane as the picture drawn so far shows them (meaningful while a race
// runs): [{"runs": out of the mud, "jumps": in its jump's image, "height": how far above the
// ground}, ...].
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_pigs() {
  static std::string json;
  json = "[";
  for (int lane = 0; lane < game::LaneCount; ++lane) {
    const game::PigPicture pig = game::PigShown(lane);
    json += std::string(lane ? "," : "") + "{\"runs\":" + (game::PigRuns(lane) ? "true" : "false") +
            ",\"jumps\":" + (pig.jump_image ? "true" : "false") +
            ",\"height\":" + std::to_string(pig.height) + "}";
  }
  json += "]";
  return json.c_str();
}
// Online games from now on end at machine time `end_ms`, without their intro, and write their
// logs and a shot "end" of their last screen.
EMSCRIPTEN_KEEPALIVE void grunzel_test_online(double end_ms) {
  ThePage().online_test_end_ms = end_ms;
}
// This page's machine goes its own way, as a fault would make it: the next state hash differs
// from the friend's.
EMSCRIPTEN_KEEPALIVE void grunzel_test_online_desync() {
  if (auto* s = ThePage().session) s->Desync();
}
EMSCRIPTEN_KEEPALIVE void grunzel_test_stop() {
  if (auto* s = ThePage().session) s->Stop();
}

}  // extern "C"
