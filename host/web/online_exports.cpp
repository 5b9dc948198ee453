// The calls page/online.js makes on the page's online game: start one as either player, leave
// it, hand it the friend's messages, and read what the page shows of it.
#include <emscripten.h>

#include <memory>
#include <string>

#include "host/web/online_game.h"
#include "host/web/session.h"

namespace webhost {

std::shared_ptr<OnlineGame>& PageOnlineGame() {
  static std::shared_ptr<OnlineGame> online;
  return online;
}

}  // namespace webhost

using webhost::ThePage;

extern "C" {

// The page waits for the online game to start it.
EMSCRIPTEN_KEEPALIVE void grunzel_online_hold() {
  ThePage().test_mode = true;
}
// Starts an online game as `player` (1: the inviter, with the clock start in seconds since
// 1970; 2: the friend), ending the game that runs; 1 when one ran.
EMSCRIPTEN_KEEPALIVE int grunzel_online_start(int player, double clock_start_s) {
  webhost::Page& page = ThePage();
  webhost::PageOnlineGame() = std::make_shared<webhost::OnlineGame>(
      player == 1 ? host::online::Player::One : host::online::Player::Two,
      static_cast<int64_t>(clock_start_s));
  page.next_online = true;
  page.play_again = true;
  if (page.online_test_end_ms > 0) {
    webhost::PageOnlineGame()->EndAt(static_cast<int64_t>(page.online_test_end_ms * 1000));
    page.next_test = {.active = true};
  }
  if (!page.session) return 0;
  page.session->Stop();
  return 1;
}
// Leaves the online game for one of this page's own; 1 when the online game still ran.
EMSCRIPTEN_KEEPALIVE int grunzel_online_leave() {
  webhost::Page& page = ThePage();
  page.next_online = false;
  page.play_again = true;
  if (!page.session || !webhost::PageOnlineGame()) return 0;
  page.session->Stop();
  return 1;
}

// The friend's page came back: 1 when it takes up the game that runs.
EMSCRIPTEN_KEEPALIVE int grunzel_online_take_up() {
  auto& online = webhost::PageOnlineGame();
  return online && online->TakeUpForNewFriend() ? 1 : 0;
}
// A message from the friend's page, whole; 1 when the game is to wake for it.
EMSCRIPTEN_KEEPALIVE int grunzel_online_receive(const uint8_t* bytes, int size) {
  auto& online = webhost::PageOnlineGame();
  return online && online->Receive(bytes, static_cast<size_t>(size)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int grunzel_online_input_delay_ms() {
  auto& online = webhost::PageOnlineGame();
  return online ? static_cast<int>(online->InputDelayMs()) : 0;
}
// Why the online game ended, when its session ended it (a desync, a refused message).
EMSCRIPTEN_KEEPALIVE const char* grunzel_online_end_message() {
  static std::string message;
  auto& online = webhost::PageOnlineGame();
  message = online ? online->EndMessage() : std::string();
  return message.c_str();
}

}  // extern "C"
