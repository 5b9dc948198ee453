// The whole PC the game runs on, put together from its devices. A host builds one, plugs in
// its clock and program runner, installs it as the current machine and runs the game on it.
#pragma once

#include <string>

#include "pc/audio/sound_bus.h"
#include "pc/clock/clock.h"
#include "pc/console/console.h"
#include "pc/dos/dos.h"
#include "pc/fm/fm_chip.h"
#include "pc/graph/graph.h"
#include "pc/heap/heap.h"
#include "pc/keyboard/keyboard.h"
#include "pc/machine/game_clock.h"
#include "pc/mouse/mouse_driver.h"
#include "pc/ports/ports.h"
#include "pc/random/random.h"
#include "pc/speaker/speaker.h"
#include "pc/video/video_memory.h"

namespace pc {

struct MachineConfig {
  std::string executable_path;  // what DOS reports as the running program's full path
  bool fm_chip_present = true;
};

class Machine {
 public:
  Machine(Clock& clock, ProgramRunner& runner, const MachineConfig& config);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

 private:
  GameClock game_clock_;  // before `clock`, which refers to it

 public:
  // The host's clock, as the program's waits reach it.
  Clock& clock;
  StandardStreams streams;
  SoundBus sound;
  VideoMemory video;
  Keyboard keyboard;
  MouseDriver mouse;
  FmChip fm;
  Speaker speaker;
  Ports ports;
  Console console;
  Graph graph;
  Heap heap;
  Random random;
  Dos dos;
};

// The machine the game is running on. A host installs it before it starts the game.
Machine& CurrentMachine();
void InstallMachine(Machine* machine);

}  // namespace pc
