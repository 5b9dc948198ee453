// The fixture of the whole-program tests: runs a script in grunzel-sim (in-process) in a folder
// of the test's own, and reads back what the run wrote: text shots (characters and
// attributes), graphics shots (palette indices), the tone log and any other file. The folder
// is removed after a test that passed and kept after one that failed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/sim/sim_host.h"

namespace simtest {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& text);

// The openings in tests/scripts/openings, one after the other (see its README).
std::string Opening(std::initializer_list<const char*> screens);

// A NAME.txt shot: 25 rows of characters, an empty line, 25 rows of attributes in hex.
struct TextShot {
  std::vector<std::u32string> rows;
  std::vector<std::string> attributes;

  // Row `row` (from 1) without trailing blanks.
  std::u32string Row(int row) const;
  uint8_t Attribute(int column, int row) const;
  // Expects the text at (column, row), all of it in one attribute.
  void Expect(int column, int row, std::u32string_view text, uint8_t attribute) const;
  // The same for a text in code page 437.
  void ExpectCp437(int column, int row, std::string_view text, uint8_t attribute) const;
};
TextShot ParseTextShot(const std::string& dump);

// A line of tones.csv; end_ms is negative for a tone still sounding at the end.
struct Tone {
  double start_ms = 0, end_ms = -1;
  std::string device;
  double hz = 0;
};
std::vector<Tone> ParseTones(const std::string& csv);

class SimRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the script `text` and returns grunzel-sim's exit status. The program folder is
  // `program_dir` unless the options name one.
  int Run(const std::string& text, sim::SimOptions options = {});
  // The same for a script file of tests/scripts.
  int RunScript(const std::string& name, sim::SimOptions options = {});

  std::string File(const std::string& name) const { return ReadFile(sim_out / name); }
  TextShot Shot(const std::string& name) const { return ParseTextShot(File(name + ".txt")); }
  std::vector<uint8_t> Pix(const std::string& name) const;
  std::vector<Tone> Tones() const { return ParseTones(File("tones.csv")); }

  fs::path out;          // the test's own folder
  fs::path sim_out;      // what the run writes, out/sim
  fs::path program_dir;  // out/game unless a test names another
};

}  // namespace simtest
