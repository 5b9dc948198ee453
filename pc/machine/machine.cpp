#include "pc/machine/machine.h"

#include <cstdio>

namespace pc {

namespace {
Machine* current = nullptr;

void WriteTo(std::FILE* f, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), f);
  std::fflush(f);
}
}  // namespace

Machine::Machine(Clock& clock_in, ProgramRunner& runner, const MachineConfig& config)
    : game_clock_(clock_in, keyboard, mouse),
      clock(game_clock_),
      streams{[](std::string_view t) { WriteTo(stdout, t); },
              [](std::string_view t) { WriteTo(stderr, t); }},
      mouse(video),
      fm(clock, sound),
      speaker(clock, sound),
      ports(fm, speaker),
      console(video, keyboard, clock, ports),
      graph(video),
      dos(config.executable_path, runner, streams) {
  fm.SetPresent(config.fm_chip_present);
}

Machine& CurrentMachine() {
  return *current;
}
void InstallMachine(Machine* machine) {
  current = machine;
}

}  // namespace pc
