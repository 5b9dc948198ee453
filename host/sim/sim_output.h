// What a run writes into its folder, written as the run goes with every write checked: run.log
// (what the game wrote, then its exit code), exec.csv (every program the game started), the
// sound files (pc::SoundFiles) and the shots. Memory stays the same however long the run, and
// a run that is stopped keeps what it had written. The first file that could not be written
// whole is remembered for the run's one error line; the other files go on being written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/core/host_core.h"
#include "pc/audio/sound_files.h"

namespace sim {

class SimOutput {
 public:
  SimOutput(std::filesystem::path dir, bool wav);
  ~SimOutput();
  SimOutput(const SimOutput&) = delete;
  SimOutput& operator=(const SimOutput&) = delete;

  void Log(std::string_view text);
  // One line of exec.csv, without its line end.
  void Exec(std::string_view line);
  pc::SoundListener& Sound() { return sound_; }
  void Shot(host::HostCore& core, const std::string& name);
  // Ends run.log with the exit code and closes every file at machine time `end_us`.
  void Close(int64_t end_us, int status);

  // "cannot write FILE: reason" for the first file not written whole; empty when none.
  const std::string& Failure() const { return failure_; }

 private:
  struct Text {
    std::string path;
    std::FILE* file = nullptr;
    void Put(std::string_view text, SimOutput& output);
    void Close(SimOutput& output);
  };
  void Failed(const std::string& error);

  std::filesystem::path dir_;
  Text log_, exec_;
  pc::SoundFiles sound_;
  std::string failure_;
};

}  // namespace sim
