// The page around the game: what the C++ side asks of the browser. The game runs on the page's
// only thread; Sleep hands the thread back to the browser (through Asyncify) until a time passes
// or input arrives, so that the page's events, its drawing and its sound run meanwhile.
#pragma once

#include <cstdint>
#include <string>

namespace webhost {

// Milliseconds of the page's monotonic clock (performance.now()).
double PageNowMs();
// Gives the thread back to the browser for `ms` (0: just once round its event loop), or until
// input arrives when `wake_on_input` holds. With `exact` the wait ends on its deadline, whatever
// else the page does meanwhile (its last milliseconds are spent waiting on the clock).
void Sleep(double ms, bool wake_on_input, bool exact = false);
// Shows a picture of `width` x `height` RGBA pixels in the page's canvas.
void ShowPicture(const uint8_t* rgba, int width, int height);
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
