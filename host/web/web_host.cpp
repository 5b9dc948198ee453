// Grunzel in a web page: the functions the page's script (page.js) calls, and the page's game
// loop. When the game ends the page says so and can start it again, on a new machine, without a
// reload. The functions only tests call are in test_exports.cpp, online play's in
// online_exports.cpp.
#include <emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "host/core/last_line.h"
#include "host/web/browser.h"
#include "host/web/online_game.h"
#include "host/web/session.h"
#include "pc/mouse/mouse_driver.h"

namespace {

constexpr double PlayAgainLookMs = 1000;

}  // namespace

using webhost::ThePage;

extern "C" {

// `locks`: 1 for Caps Lock, 2 for Num Lock. Returns 1 when the key was Ctrl+Break (the page
// then keeps the browser from acting on it), else 0.
EMSCRIPTEN_KEEPALIVE int grunzel_key(const char* code, const char* key, int down, int ctrl,
                                     int locks) {
  auto* s = ThePage().session;
  if (!s) return 0;
  const auto outcome = s->Key(code, key, down != 0, ctrl != 0, locks & 1, locks & 2);
  return outcome == host::HostInput::KeyOutcome::Break ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void grunzel_release_all() {
  if (auto* s = ThePage().session) s->ReleaseAll();
}
// The pointer's place as fractions of the picture, 0 <= f < 1.
EMSCRIPTEN_KEEPALIVE void grunzel_pointer(double fx, double fy) {
  if (auto* s = ThePage().session) s->Pointer(fx, fy);
}
EMSCRIPTEN_KEEPALIVE void grunzel_button(int bit, int down) {
  if (auto* s = ThePage().session) s->Button(static_cast<uint16_t>(bit), down != 0);
}
EMSCRIPTEN_KEEPALIVE int grunzel_mouse_virtual_height() {
  auto* s = ThePage().session;
  return s ? s->MouseVirtualHeight() : pc::MouseDriver::TextVirtualHeight;
}
// The session's input as a script for grunzel-sim: the game that runs, else the last one.
EMSCRIPTEN_KEEPALIVE const char* grunzel_replay() {
  auto* s = ThePage().session;
  if (s) ThePage().last_replay = s->Replay();
  return ThePage().last_replay.c_str();
}
// The rate of the page's audio, before the first game starts.
EMSCRIPTEN_KEEPALIVE void grunzel_audio_rate(int rate_hz) {
  ThePage().audio_rate_hz = rate_hz;
}
EMSCRIPTEN_KEEPALIVE void grunzel_play_again() {
  ThePage().play_again = true;
}

}  // extern "C"

int main() {
  webhost::Page& page = ThePage();
  // In test mode the first game waits for the test to start it.
  page.play_again = !page.test_mode;
  for (;;) {
    while (!page.play_again) webhost::Sleep(PlayAgainLookMs, true);
    page.play_again = false;
    webhost::TestOptions test = std::exchange(page.next_test, {});
    if (!std::exchange(page.next_online, false)) webhost::PageOnlineGame().reset();
    // Each session holds its online game while it runs, whatever the page starts meanwhile.
    const std::shared_ptr<webhost::OnlineGame> online = webhost::PageOnlineGame();
    int code;
    std::string last_line;
    {
      webhost::Session session(test, page.audio_rate_hz, online.get());
      page.session = &session;
      code = session.Run();
      last_line = session.LastLine();
      page.last_skipped_ms = session.SkippedMs();
      page.last_replay = session.Replay();
      page.session = nullptr;
    }
    ++page.games_ended;
    webhost::GameEnded(code, host::LastWords(code, last_line));
  }
}
