// Gamepads against the keyboard and the mouse: the same game played step for step with pads
// gives the same screens, the same chip writes and the same tones.
#include <map>

#include "tests/sim_run.h"

namespace simtest {
namespace {

class GamepadScript : public SimRun {
 protected:
  // Every file of the run but its log and the start of programs, by name.
  std::map<std::string, std::string> Played(const std::string& script) {
    fs::remove_all(sim_out);
    EXPECT_EQ(RunScript(script), 0) << script;
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(sim_out)) {
      const std::string name = entry.path().filename().string();
      if (name != "run.log" && name != "exec.csv") files[name] = File(name);
    }
    return files;
  }
};

TEST_F(GamepadScript, PadsPlayAsTheKeyboardAndTheMouse) {
  struct Pair {
    const char* keys_and_mouse;
    const char* pads;
    size_t files;  // the shots' dumps and pictures, fm.csv, tones.csv
  };
  for (const Pair& p : {Pair{"race_keys_mouse.txt", "race_pads.txt", 2 * 4 + 2},
                        Pair{"skill_keys_mouse.txt", "skill_pads.txt", 2 * 2 + 2}}) {
    SCOPED_TRACE(p.pads);
    const auto expected = Played(p.keys_and_mouse);
    const auto played = Played(p.pads);
    EXPECT_EQ(expected.size(), p.files);
    ASSERT_EQ(played.size(), expected.size());
    for (const auto& [name, content] : expected) {
      EXPECT_TRUE(played.count(name) && played.at(name) == content) << name << " differs";
    }
  }
}

}  // namespace
}  // namespace simtest
