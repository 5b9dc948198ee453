#include "host/sim/sim_output.h"

#include <cerrno>
#include <cstring>

namespace sim {

namespace {
std::string CannotWrite(const std::string& path) {
  return "cannot write " + path + ": " + std::strerror(errno);
}
}  // namespace

void SimOutput::Text::Put(std::string_view text, SimOutput& output) {
  if (!file) return;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
    output.Failed(CannotWrite(path));
    std::fclose(file);
    file = nullptr;
  }
}

void SimOutput::Text::Close(SimOutput& output) {
  if (!file) return;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  if (!flushed) output.Failed(CannotWrite(path));
  if (std::fclose(file) != 0 && flushed) output.Failed(CannotWrite(path));
  file = nullptr;
}

SimOutput::SimOutput(std::filesystem::path dir, bool wav) : dir_(std::move(dir)) {
  for (auto [text, name] : {std::pair{&log_, "run.log"}, std::pair{&exec_, "exec.csv"}}) {
    text->path = (dir_ / name).string();
    text->file = std::fopen(text->path.c_str(), "wb");
    if (!text->file) Failed(CannotWrite(text->path));
  }
  exec_.Put("ms,program,argument,result\n", *this);
  std::string error;
  if (!sound_.Open({.fm_csv = (dir_ / "fm.csv").string(),
                    .tones_csv = (dir_ / "tones.csv").string(),
                    .wav = wav ? (dir_ / "audio.wav").string() : ""},
                   error)) {
    Failed(error);
  }
}

SimOutput::~SimOutput() {
  for (Text* text : {&log_, &exec_}) {
    if (text->file) std::fclose(text->file);
  }
}

void SimOutput::Failed(const std::string& error) {
  if (failure_.empty()) failure_ = error;
}

void SimOutput::Log(std::string_view text) {
  log_.Put(text, *this);
}

void SimOutput::Exec(std::string_view line) {
  exec_.Put(std::string(line) + "\n", *this);
}

void SimOutput::Shot(host::HostCore& core, const std::string& name) {
  std::string error;
  if (!core.WriteShot(dir_.string(), name, error)) Failed(error);
}

void SimOutput::Close(int64_t end_us, int status) {
  log_.Put("\nexit code " + std::to_string(status) + "\n", *this);
  log_.Close(*this);
  exec_.Close(*this);
  std::string error;
  if (!sound_.Close(end_us, error)) Failed(error);
}

}  // namespace sim
