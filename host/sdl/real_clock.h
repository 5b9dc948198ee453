// The window's clock: machine time paced to the wall clock (host::PacedClock), as the page's.
// The game's thread runs holding the clock's lock and lets go of it only while it waits (or
// runs a program), so the window's thread hands input to the host core while the game waits,
// at a machine moment: the moment the game sees it, which the recorder stamps. Waits sleep on a
// condition variable, woken by input where the game waits for it; a stop request (the window
// closed) ends every wait. The game draws straight into video memory and then waits, as on the
// PC: the start of each wait is when a picture is whole, which the window is told of.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "host/core/paced_clock.h"
#include "host/core/recorder.h"
#include "pc/audio/sound_bus.h"
#include "pc/clock/clock.h"
#include "pc/dos/program_runner.h"

namespace sdlhost {

class RealClock final : public pc::Clock, host::PacedClock::Host {
 public:
  // `wall_start_us`: the time of day at switch-on (since 1970); 0 for now, in whole seconds.
  explicit RealClock(int64_t wall_start_us = 0);

  // Machine time; safe from any thread (the audio stream reads it).
  int64_t NowUs() const override { return now_us_.load(std::memory_order_relaxed); }
  int64_t WallTimeUs() const override { return paced_.WallTimeUs(); }
  void Delay(int64_t us) override;
  void Yield() override;
  void WaitForInput() override;

  // Runs on the game's thread as each wait begins (a pause, a polling read). Set it before the
  // game starts.
  void SetWaitListener(std::function<void()> listener) { wait_listener_ = std::move(listener); }
  // Stamps the input the window's thread hands over. Set it before the game starts.
  void SetRecorder(host::Recorder* recorder) { recorder_ = recorder; }

  // The game's thread runs `game` holding the clock's lock.
  void RunGame(const std::function<void()>& game);
  // The window's thread: the game waits (or has not started, or has ended) while this is held.
  std::unique_lock<std::mutex> HoldGame() { return std::unique_lock(mutex_); }
  // With the game held: input was handed over; a wait for it ends.
  void InputArrived();
  void RequestStop();

  // The audio device's side: the wall clock (since the clock started, in microseconds, safe from
  // any thread) and the machine's sound events stamped with the wall time at which their machine
  // moment is due, so that the audio stream plays each a fixed latency after it is due, and a
  // skip ahead of the machine (after a stall) moves the sound with it instead of bunching it.
  const pc::Clock& DeviceClock() const { return device_clock_; }
  pc::SoundBus& DueSound() { return due_sound_; }
  pc::SoundListener* MachineSound() { return &stamper_; }

  // A program the game runs lets the game's lock go while it runs, so that the window's
  // thread goes on handing over input.
  class Programs final : public pc::ProgramRunner {
   public:
    Programs(RealClock& clock, pc::ProgramRunner& runner) : clock_(clock), runner_(runner) {}
    int Run(const std::string& program, const std::string& argument) override;

   private:
    RealClock& clock_;
    pc::ProgramRunner& runner_;
  };

 private:
  int64_t WallUs() override;
  int64_t WallUs() const;
  int64_t AtMoment(int64_t now_us) override;
  bool SleepUntil(int64_t wall_us, bool wake_on_input) override;
  void ThrowIfStopped() const;

  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_lock<std::mutex>* game_lock_ = nullptr;  // the game's thread, while it runs
  bool stop_ = false;
  bool input_ = false;
  std::atomic<int64_t> now_us_{0};
  std::function<void()> wait_listener_;
  host::Recorder* recorder_ = nullptr;

  class DeviceClockOf final : public pc::Clock {
   public:
    explicit DeviceClockOf(RealClock& clock) : clock_(clock) {}
    int64_t NowUs() const override { return clock_.WallUs(); }
    int64_t WallTimeUs() const override { return clock_.WallTimeUs(); }
    void Delay(int64_t) override {}
    void Yield() override {}

   private:
    RealClock& clock_;
  };
  class Stamper final : public pc::SoundListener {
   public:
    explicit Stamper(RealClock& clock) : clock_(clock) {}
    void OnSoundEvent(const pc::SoundEvent& event) override {
      pc::SoundEvent due = event;
      due.time_us = clock_.paced_.DueAt(event.time_us);
      clock_.due_sound_.Emit(due);
    }

   private:
    RealClock& clock_;
  };
  DeviceClockOf device_clock_{*this};
  pc::SoundBus due_sound_;
  Stamper stamper_{*this};
  host::PacedClock paced_;  // last: it reads the wall clock through this host
};

}  // namespace sdlhost
