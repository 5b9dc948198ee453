// The functions of the page only its tests call (with ?test in the page's address): start a game
// with a script, look at the screen, take shots, stop the game.
#include <emscripten.h>

#include <string>

#include "host/web/session.h"
#include "host/web/test_steps.h"

using webhost::ThePage;

extern "C" {

EMSCRIPTEN_KEEPALIVE void grunzel_test_mode() {
  ThePage().test_mode = true;
}
EMSCRIPTEN_KEEPALIVE void grunzel_test_start(const char* script, int machine_time,
                                             double clock_start_s, int show_intro) {
  webhost::TestOptions& t = ThePage().next_test;
  t.active = true;
  t.machine_time = machine_time != 0;
  t.clock_start_s = static_cast<int64_t>(clock_start_s);
  t.show_intro = show_intro != 0;
  t.script = script;
  ThePage().play_again = true;
}
// The script's steps as JSON, kept for grunzel_test_screen_shows.
EMSCRIPTEN_KEEPALIVE const char* grunzel_test_steps(const char* script) {
  static std::string json;
  json = webhost::ScriptStepsJson(script, "page");
  std::string error;
  ThePage().test_steps = webhost::PlayedSteps(script, "page", error);
  return json.c_str();
}
EMSCRIPTEN_KEEPALIVE int grunzel_test_screen_shows(int step) {
  auto* s = ThePage().session;
  const auto& steps = ThePage().test_steps;
  if (!s || step < 0 || step >= int(steps.size())) return 0;
  return s->ScreenShows(steps[step]) ? 1 : 0;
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
EMSCRIPTEN_KEEPALIVE void grunzel_test_stop() {
  if (auto* s = ThePage().session) s->Stop();
}

}  // extern "C"
