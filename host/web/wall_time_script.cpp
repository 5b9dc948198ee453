#include "host/web/wall_time_script.h"

#include <emscripten.h>

#include <algorithm>

#include "host/events/exit_codes.h"
#include "host/web/browser.h"
#include "host/web/session.h"
#include "host/web/test_steps.h"

// The page's test driver dispatches the step's events (page/test_driver.js).
// clang-format off
EM_JS(void, grunzel_test_page_act, (const char* step_json), {
  Module.grunzelTestAct(JSON.parse(UTF8ToString(step_json)));
});
// clang-format on

namespace webhost {
namespace {

constexpr double UsPerMs = 1000;
// How often a wait for the screen looks at it.
constexpr double ScreenLookMs = 10;

}  // namespace

WallTimeScript::WallTimeScript(std::vector<script::Step> steps, int games_ended)
    : player_(std::move(steps), static_cast<int64_t>(PageNowMs() * UsPerMs)),
      games_ended_(games_ended) {}

double WallTimeScript::Advance() {
  const int64_t now_us = NowUs();
  // One action a call: the game gets its turn before the next, as it would between two
  // events of a player.
  const int64_t next_us = player_.Advance(now_us, *this, true);
  if (player_.TimedOut()) {
    if (Session* s = ThePage().session) s->Stop();
    return -1;
  }
  if (player_.Ended()) return -1;
  const script::Step* step = player_.Current();
  const double due_ms = static_cast<double>(next_us - now_us) / UsPerMs;
  // A wait for the screen or the game's end looks again now and then until its deadline.
  if (step && script::WaitsForAState(step->kind)) return std::min(due_ms, ScreenLookMs);
  return due_ms;
}

std::string WallTimeScript::ResultJson() const {
  if (!player_.TimedOut()) return "{}";
  const script::Step* step = player_.Current();
  return "{\"timedOut\":" + Quoted("line " + std::to_string(step ? step->line : 0)) +
         ",\"code\":" + std::to_string(host::exit_codes::TimedOut) + "}";
}

std::string WallTimeScript::CurrentStepJson() const {
  const script::Step* step = player_.Current();
  return step ? StepJson(*step) : "null";
}

void WallTimeScript::Act(const script::Step& step) {
  if (step.kind == script::StepKind::Shot) {
    if (Session* s = ThePage().session) s->Shot(step.text);
    return;
  }
  grunzel_test_page_act(StepJson(step).c_str());
}

bool WallTimeScript::Holds(const script::Step& step) {
  if (step.kind == script::StepKind::WaitExit) return ThePage().games_ended > games_ended_;
  Session* s = ThePage().session;
  return s && s->ScreenShows(step);
}

int64_t WallTimeScript::NowUs() {
  return static_cast<int64_t>(PageNowMs() * UsPerMs);
}

}  // namespace webhost
