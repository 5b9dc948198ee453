// A hash of the machine's state as the game has made it: video memory (mode, text, cursor,
// pixels, palette), the game's global variables (the race, the players, the images a race
// captured) and the random generator. Two machines that ran the same game on the same inputs
// give the same hash at the same machine moment; a difference is a desync.
#pragma once

#include <cstdint>

#include "pc/machine/machine.h"

namespace host::online {

// Of the installed game's globals and `machine`, which must be the machine it runs on.
uint64_t MachineStateHash(pc::Machine& machine);

}  // namespace host::online
