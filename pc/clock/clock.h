// The machine's clock: the one source of time for everything that waits or counts.
//
// Times are microseconds of machine time since the machine was switched on. The real host's
// clock is wall time and sleeps; the simulated host's clock is machine time that advances at
// once when the game waits, so a whole race runs in a fraction of a second.
#pragma once

#include <cstdint>

namespace pc {

// One DelayUnit of the game, in milliseconds of machine time.
inline constexpr uint32_t DelayUnitMs = 1;

class Clock {
 public:
  virtual ~Clock() = default;

  // Microseconds of machine time since switch-on; never decreases.
  virtual int64_t NowUs() const = 0;

  // Wall-clock time of day at NowUs(), in microseconds since 1970 (what DOS reports as the
  // time; the game seeds its random generator from it).
  virtual int64_t WallTimeUs() const = 0;

  // Waits until NowUs() has advanced by `us`. The real host sleeps; the simulated host
  // advances machine time, running its script on the way.
  virtual void Delay(int64_t us) = 0;

  // A polling read found nothing new: the real host yields the processor for a moment, the
  // simulated host advances machine time by a small step, so that polling loops make progress.
  virtual void Yield() = 0;

  // A read that waits for a keystroke found none: only input can bring one. A host whose input
  // wakes the game may sleep until it comes; by default this is a polling read's Yield.
  virtual void WaitForInput() { Yield(); }

  void DelayMs(uint32_t ms) { Delay(int64_t{ms} * 1000); }
};

}  // namespace pc
