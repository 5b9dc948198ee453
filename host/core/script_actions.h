// A script's actions on the game, for every host that plays a script on the machine itself
// (grunzel-sim, the web page's machine-time tests): keys by position, Ctrl+Break, text, the
// pointer and the buttons go to the host core. A shot and close-window are the host's own.
#pragma once

#include "host/core/host_core.h"
#include "host/script/script.h"

namespace host {

// Acts out `step` on `core`; false when the step is not such an action (a shot, close-window,
// a wait), which the host then handles itself.
bool ActOnGame(const script::Step& step, HostCore& core);

}  // namespace host
