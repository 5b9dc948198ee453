#include "tests/sim_run.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pc/fonts/cp437.h"

namespace simtest {

namespace {
// A function, not a global: other files' globals are made from openings before main.
fs::path Scripts() {
  return GRUNZEL_TEST_SCRIPTS;
}
constexpr int Rows = 25, Columns = 80;

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) out += pc::NextUtf8(s, i);
  return out;
}
}  // namespace

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Opening(std::initializer_list<const char*> screens) {
  std::string text;
  for (const char* screen : screens) {
    const std::string part = ReadFile(Scripts() / "openings" / (std::string(screen) + ".txt"));
    if (part.empty()) throw std::runtime_error(std::string("no opening ") + screen);
    text += part;
  }
  return text;
}

std::u32string TextShot::Row(int row) const {
  std::u32string r = rows.at(row - 1);
  return r.substr(0, r.find_last_not_of(U' ') + 1);
}

uint8_t TextShot::Attribute(int column, int row) const {
  return static_cast<uint8_t>(
      std::stoi(attributes.at(row - 1).substr(2 * (column - 1), 2), nullptr, 16));
}

void TextShot::Expect(int column, int row, std::u32string_view text, uint8_t attribute) const {
  const std::u32string shown = rows.at(row - 1).substr(column - 1, text.size());
  EXPECT_TRUE(shown == text) << "row " << row << ", column " << column;
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(Attribute(column + static_cast<int>(i), row), attribute)
        << "row " << row << ", column " << column + i;
  }
}

void TextShot::ExpectCp437(int column, int row, std::string_view text, uint8_t attribute) const {
  std::u32string unicode;
  for (char c : text) unicode += pc::Cp437ToUnicode(static_cast<uint8_t>(c));
  Expect(column, row, unicode, attribute);
}

TextShot ParseTextShot(const std::string& dump) {
  std::istringstream in(dump);
  TextShot shot;
  std::string line;
  for (int i = 0; i < Rows && std::getline(in, line); ++i) shot.rows.push_back(DecodeUtf8(line));
  std::getline(in, line);
  for (int i = 0; i < Rows && std::getline(in, line); ++i) shot.attributes.push_back(line);
  EXPECT_EQ(shot.rows.size(), size_t(Rows));
  EXPECT_EQ(shot.attributes.size(), size_t(Rows));
  shot.rows.resize(Rows, std::u32string(Columns, U' '));
  shot.attributes.resize(Rows, std::string(2 * Columns, '0'));
  return shot;
}

std::vector<Tone> ParseTones(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  std::vector<Tone> tones;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string start, end, hz;
    Tone tone;
    std::getline(fields, start, ',');
    std::getline(fields, end, ',');
    std::getline(fields, tone.device, ',');
    std::getline(fields, hz, ',');
    tone.start_ms = std::stod(start);
    if (!end.empty()) tone.end_ms = std::stod(end);
    tone.hz = std::stod(hz);
    tones.push_back(tone);
  }
  return tones;
}

void SimRun::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) c = c == '/' ? '_' : c;
  out = fs::temp_directory_path() / ("grunzel-tests-" + std::to_string(getpid())) / name;
  fs::remove_all(out);
  sim_out = out / "sim";
  program_dir = out / "game";
  fs::create_directories(program_dir);
}

void SimRun::TearDown() {
  if (!HasFailure()) fs::remove_all(out);
}

int SimRun::Run(const std::string& text, sim::SimOptions options) {
  WriteFile(out / "script.txt", text);
  options.script_path = (out / "script.txt").string();
  options.out_dir = sim_out.string();
  if (options.program_dir.empty()) options.program_dir = program_dir.string();
  return sim::RunSimulation(options);
}

int SimRun::RunScript(const std::string& name, sim::SimOptions options) {
  return Run(ReadFile(Scripts() / name), options);
}

std::vector<uint8_t> SimRun::Pix(const std::string& name) const {
  const std::string bytes = File(name + ".pix");
  return {bytes.begin(), bytes.end()};
}

}  // namespace simtest
