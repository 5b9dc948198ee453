#include "host/web/browser.h"

#include <emscripten.h>

#include <vector>

#include "host/events/exit_codes.h"

// Each function hands over to the page's script (page.js), which owns the canvas and timers.
// clang-format off
EM_JS(void, grunzel_page_sleep, (double ms, int wake_on_input), {
  Asyncify.handleSleep(function(wakeUp) {
    Module.grunzelPage.sleep(ms, wake_on_input !== 0, wakeUp);
  });
});
EM_JS(void, grunzel_page_sound, (const int16_t* samples, int frames, double first_frame,
                                 double play_at_ms, int silent), {
  Module.grunzelSound.feed(HEAP16.subarray(samples >> 1, (samples >> 1) + frames), first_frame,
                           play_at_ms, silent !== 0);
});
EM_JS(void, grunzel_page_show, (const uint8_t* rgba, int width, int height, const int32_t* rows,
                               int row_count), {
  Module.grunzelPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                          HEAP32.subarray(rows >> 2, (rows >> 2) + row_count));
});
EM_JS(void, grunzel_page_hide_pointer, (int hide), {
  Module.grunzelPage.hidePointer(hide !== 0);
});
EM_JS(void, grunzel_page_game_ended, (int code, const char* last_line, int by_player), {
  Module.grunzelPage.gameEnded(code, UTF8ToString(last_line), by_player !== 0);
});
EM_JS(void, grunzel_page_intro, (int showing), {
  Module.grunzelPage.intro(showing !== 0);
});
EM_JS(void, grunzel_page_intro_failed, (const char* why), {
  Module.grunzelPage.introFailed(UTF8ToString(why));
});
// clang-format on

namespace webhost {

double PageNowMs() {
  return emscripten_get_now();
}
void Sleep(double ms, bool wake_on_input) {
  grunzel_page_sleep(ms, wake_on_input ? 1 : 0);
}
void PlaySound(const int16_t* samples, int frames, double first_frame, double play_at_ms,
               bool silent) {
  grunzel_page_sound(samples, frames, first_frame, play_at_ms, silent ? 1 : 0);
}
void ShowPicture(const uint8_t* rgba, int width, int height, const pc::RowBands& changed) {
  // The bands as first, end, first, end, ... (the rows' numbers).
  std::vector<int32_t> rows;
  for (const pc::RowBand& band : changed.Bands()) {
    rows.push_back(band.first);
    rows.push_back(band.end);
  }
  grunzel_page_show(rgba, width, height, rows.data(), static_cast<int>(rows.size()));
}
void HidePagePointer(bool hide) {
  grunzel_page_hide_pointer(hide ? 1 : 0);
}
void GameEnded(int exit_code, const std::string& last_line) {
  const bool by_player =
      exit_code == host::exit_codes::Ended || exit_code == host::exit_codes::Break;
  grunzel_page_game_ended(exit_code, last_line.c_str(), by_player ? 1 : 0);
}
void IntroShowing(bool showing) {
  grunzel_page_intro(showing ? 1 : 0);
}

void IntroFailed(const std::string& why) {
  grunzel_page_intro_failed(why.c_str());
}

}  // namespace webhost
