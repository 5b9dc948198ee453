// The I/O ports the game and the console reach: 388h/389h (FM chip), 42h/43h (timer channel 2)
// and 61h (speaker gate). Other ports read FFh and ignore writes, as an empty bus does.
//
// References:
// - IBM PC/AT Technical Reference: the I/O address map, system control port B (61h)
// - Intel 8254 programmable interval timer data sheet (ports 40h..43h)
// - the FM sound card's programming guide (ports 388h/389h)
#pragma once

#include <cstdint>

#include "pc/fm/fm_chip.h"
#include "pc/speaker/speaker.h"

namespace pc {

inline constexpr uint16_t FmIndexPort = 0x388;
inline constexpr uint16_t FmDataPort = 0x389;
inline constexpr uint16_t PitChannel2Port = 0x42;
inline constexpr uint16_t PitControlPort = 0x43;
inline constexpr uint16_t SpeakerGatePort = 0x61;

class Ports {
 public:
  Ports(FmChip& fm, Speaker& speaker) : fm_(fm), speaker_(speaker) {}

  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);

 private:
  FmChip& fm_;
  Speaker& speaker_;
};

}  // namespace pc
