// The page around the game: what the C++ side asks of the browser. The game runs on the page's
// only thread; Sleep hands the thread back to the browser (through Asyncify) until a time passes
// or input arrives, so that the page's events, its drawing and its sound run meanwhile.
#pragma once

#include <cstdint>
#include <string>

#include "pc/video/screen_render.h"

namespace webhost {

// Milliseconds of the page's monotonic clock (performance.now()).
double PageNowMs();
// Gives the thread back to the browser for `ms` (0: just once round its event loop), or until
// input arrives when `wake_on_input` holds: one timer of the page's.
void Sleep(double ms, bool wake_on_input);
// Hands `frames` mono samples to the page's sound: frame `first_frame` of the mix since
// switch-on, to sound at the page's time `play_at_ms`. A silent chunk need not be played.
void PlaySound(const int16_t* samples, int frames, double first_frame, double play_at_ms,
               bool silent);
// Shows a picture of `width` x `height` RGBA pixels in the page's canvas, in which only the rows
// `changed` differ from the one shown before (all of them for a picture of another size).
void ShowPicture(const uint8_t* rgba, int width, int height, const pc::RowBands& changed);
// Hides or shows the browser's pointer over the canvas (host::DesktopPointer says when).
void HidePagePointer(bool hide);
// The game ended with `exit_code`; `last_line` is what it printed last. The page thanks the
// player for a game the player ended (a quit, Ctrl+Break) and shows the words of any other end.
void GameEnded(int exit_code, const std::string& last_line);
// The intro began (true) or ended (false).
void IntroShowing(bool showing);
// The intro could not be played: `why` in plain words, for the page to show.
void IntroFailed(const std::string& why);

}  // namespace webhost
