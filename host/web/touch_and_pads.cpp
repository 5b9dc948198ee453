#include "host/web/touch_and_pads.h"

#include <emscripten.h>

#include <utility>

namespace webhost {
namespace {

TouchAndPads* current = nullptr;
int games = 0;  // how many games began: the page announces its pads again to each

}  // namespace

TouchAndPads::TouchAndPads(host::HostCore& core, host::HostInput& input, std::function<void()> wake)
    : core_(core), input_(input), wake_(std::move(wake)) {
  current = this;
  ++games;
}

TouchAndPads::~TouchAndPads() {
  if (current == this) current = nullptr;
}

int TouchAndPads::PadConnected(int pad) {
  return input_.PadConnected(pad);
}

void TouchAndPads::PadDisconnected(int pad) {
  input_.PadDisconnected(pad);
  wake_();
}

void TouchAndPads::PadButton(int pad, int button, bool down) {
  if (button < 0 || button >= host::pads::ButtonCount) return;
  input_.PadButton(pad, static_cast<host::pads::Button>(button), down);
  wake_();
}

void TouchAndPads::Text(const char* utf8) {
  input_.Text(utf8);
  wake_();
}

host::GameView TouchAndPads::View() {
  if (input_.IntroPlaying()) return {};
  return host::ViewGame(core_.Machine());
}

int TouchAndPads::MouseButtons() {
  return core_.Machine().mouse.ButtonsShown();
}

}  // namespace webhost

// The page's script calls these (page/pads.js, page/touch.js).
extern "C" {

// Changes when a new game begins, which knows no pad yet.
EMSCRIPTEN_KEEPALIVE int grunzel_game_number() {
  return webhost::games;
}
EMSCRIPTEN_KEEPALIVE int grunzel_pad_connected(int pad) {
  return webhost::current ? webhost::current->PadConnected(pad) : 0;
}
EMSCRIPTEN_KEEPALIVE void grunzel_pad_disconnected(int pad) {
  if (webhost::current) webhost::current->PadDisconnected(pad);
}
EMSCRIPTEN_KEEPALIVE void grunzel_pad_button(int pad, int button, int down) {
  if (webhost::current) webhost::current->PadButton(pad, button, down != 0);
}
// Text from the page's touch keyboard, UTF-8.
EMSCRIPTEN_KEEPALIVE void grunzel_text(const char* utf8) {
  if (webhost::current) webhost::current->Text(utf8);
}
// What the game shows and waits for (host/core/game_view.h), as bits for the page's touch input
// and its on-screen keys; 0 while the intro plays or no game runs.
EMSCRIPTEN_KEEPALIVE int grunzel_game_view() {
  if (!webhost::current) return 0;
  const host::GameView v = webhost::current->View();
  int bits = 0;
  int bit = 1;
  for (bool fact : {v.graphics_mode, v.pointer_shown, v.waits_for_line, v.waits_for_any_key,
                    v.wants_enter, v.wants_esc, v.wants_yes_no}) {
    if (fact) bits |= bit;
    bit <<= 1;
  }
  return bits;
}
// The view's bits one by one, for tests and the touch input.
EMSCRIPTEN_KEEPALIVE int grunzel_graphics_mode() {
  return webhost::current && webhost::current->View().graphics_mode ? 1 : 0;
}
// Whether the game waits for a line (a name): the page brings up its touch keyboard.
EMSCRIPTEN_KEEPALIVE int grunzel_waits_for_line() {
  return webhost::current && webhost::current->View().waits_for_line ? 1 : 0;
}
// Tests only: the mouse driver's buttons as the game reads them.
EMSCRIPTEN_KEEPALIVE int grunzel_test_mouse_buttons() {
  return webhost::current ? webhost::current->MouseButtons() : 0;
}

}  // extern "C"
