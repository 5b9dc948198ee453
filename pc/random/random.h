// The runtime's pseudo-random generator: one sequence for the whole game, seeded from the
// clock. A permuted congruential generator (PCG-XSH-RR, 64-bit state, 32-bit output).
//
// References:
// - M. E. O'Neill, PCG: A Family of Simple Fast Space-Efficient Statistically Good
//   Algorithms for Random Number Generation (the XSH-RR output function)
#pragma once

#include <cstdint>

namespace pc {

class Random {
 public:
  void Seed(uint64_t seed);
  // A uniform whole number from 0 to range - 1; 0 when range is 0.
  uint32_t Draw(uint32_t range);
  uint32_t Next();
  // Where the sequence stands, for comparing two machines.
  uint64_t State() const { return state_; }

 private:
  uint64_t state_ = 0;
};

}  // namespace pc
