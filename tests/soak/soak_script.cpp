#include "tests/soak/soak_script.h"

#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/sim_run.h"

namespace soak {

namespace {

// A race runs for at least 727 lane steps of 40 ms each: the race's random input stays well
// within that, so it never reaches the result screen, which ends on any key.
constexpr int RaceInputMs = 40000;
// The longest race the tail of inert keys covers, from its start.
constexpr int RaceAtMostMs = 300000;
constexpr int TailTapEveryMs = 2000;
// The quit prompt opens within one frame of Esc; the longest frame (both pigs released) is
// shorter than this.
constexpr int PromptOpensWithinMs = 1500;
// Enter held long enough for the skill selection's pass to see it after a tone.
constexpr int EnterHoldMs = 300;
constexpr int LongestName = 140;

// Keys that may be held at random anywhere: none of them ends a wait or confirms the prompt
// (Ctrl and Alt are let go before a name is typed).
constexpr std::array HeldKeys = {"a",  "b",    "d",      "e",      "k",    "q",   "1",
                                 "0",  "f1",   "lshift", "rshift", "ctrl", "alt", "tab",
                                 "up", "down", "left",   "right",  "kp2",  "kp8", "space"};
// Characters a name may hold: printable ASCII, and a few that only a desktop's text input
// brings (code page 437 letters, symbols and the pictures of the control characters).
const std::vector<std::string> NameCharacters = [] {
  std::vector<std::string> c;
  for (char ch = ' '; ch <= '~'; ++ch) c.emplace_back(1, ch);
  // The picture of character 13 (♪) would end the line like Enter, and throw the script out of
  // step with the screens; the other control characters' pictures stay in.
  for (const char* s :
       {"ä", "ö", "ü", "ß", "é", "ñ", "Å", "£", "¥", "☺", "♥", "◘", "○", "◙", "→", "░", "€", "ж"}) {
    c.emplace_back(s);
  }
  return c;
}();

class Writer {
 public:
  explicit Writer(uint32_t seed) : rng_(seed) {}

  std::string Script(int cycles) {
    for (int i = 0; i < cycles; ++i) Cycle();
    out_ += simtest::Opening({"name"});
    return out_;
  }

 private:
  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Chance(int percent) { return Draw(1, 100) <= percent; }
  void Line(const std::string& line) { out_ += line + "\n"; }
  void Wait(int ms) { Line("wait " + std::to_string(ms)); }

  void Press(const std::string& key) {
    if (held_.insert(key).second) Line("press " + key);
  }
  void ReleaseAll() {
    for (const std::string& key : held_) Line("release " + key);
    held_.clear();
    for (const std::string& b : buttons_) Line("button " + b + " up");
    buttons_.clear();
  }
  // Ctrl and Alt turn typed characters into control codes (Ctrl+M is Enter) or none at all:
  // a name is typed without them.
  void ReleaseCtrlAndAlt() {
    for (const char* key : {"ctrl", "alt"}) {
      if (held_.erase(key)) Line(std::string("release ") + key);
    }
  }
  void HoldOrReleaseAKey() {
    const std::string key = HeldKeys[Draw(0, HeldKeys.size() - 1)];
    if (held_.count(key)) {
      held_.erase(key);
      Line("release " + key);
    } else {
      Press(key);
    }
  }
  void ClickAnywhere(bool text_mode) {
    if (Chance(50)) {
      Line("mouse " + std::to_string(Draw(1, 80)) + " " + std::to_string(Draw(1, 25)));
    } else {
      Line("mouse-px " + std::to_string(Draw(0, 639)) + " " +
           std::to_string(Draw(0, text_mode ? 199 : 479)));
    }
    const std::string button = std::array{"left", "right", "middle"}[Draw(0, 2)];
    if (buttons_.count(button)) {
      buttons_.erase(button);
      Line("button " + button + " up");
    } else {
      buttons_.insert(button);
      Line("button " + button + " down");
    }
  }
  // A name of any length, typed in pieces, with Backspace and Esc (which clears the line).
  void TypeName() {
    const int length = Chance(10) ? 0 : Draw(1, LongestName);
    std::string piece;
    for (int i = 0; i < length; ++i) {
      piece += NameCharacters[Draw(0, NameCharacters.size() - 1)];
      if (Chance(5) || i + 1 == length) {
        ReleaseCtrlAndAlt();
        Line("type " + piece);
        piece.clear();
        if (Chance(20)) {
          ReleaseCtrlAndAlt();
          Line(Chance(80) ? "tap backspace" : "tap esc");
        }
        if (Chance(10)) HoldOrReleaseAKey();
      }
    }
  }
  void SomeTextScreenInput(int count) {
    for (int i = 0; i < count; ++i) {
      if (Chance(50)) {
        ClickAnywhere(true);
      } else {
        HoldOrReleaseAKey();
      }
      Wait(Draw(0, 200));
    }
  }
  void DeclinedQuitPrompt() {
    Line("press esc");
    Wait(PromptOpensWithinMs);
    Line("tap n");
    Line("release esc");
  }

  void Cycle() {
    out_ += simtest::Opening({"name"});
    TypeName();
    ReleaseAll();
    Line("tap enter");
    Line("wait-text HIGHLITED");
    // Clicks anywhere may choose the opponent by themselves; the key then comes too late.
    SomeTextScreenInput(Draw(0, 6));
    ReleaseAll();
    Line(Chance(50) ? "tap h" : "tap c");
    Line("wait-text Player 2 will be");
    // A human Player 2 types a name; the computer's skill moves with the arrows and clicks.
    SomeTextScreenInput(Draw(0, 6));
    ReleaseAll();
    TypeName();
    ReleaseAll();
    Line("press enter");
    Wait(EnterHoldMs);
    Line("release enter");
    Line("wait-text Press any key to start");
    Line("tap space");
    Line("wait-graphics");
    int elapsed = 0;
    while (elapsed < RaceInputMs) {
      const int what = Draw(0, 9);
      if (what < 4) {
        HoldOrReleaseAKey();
      } else if (what < 8) {
        ClickAnywhere(false);
      } else {
        DeclinedQuitPrompt();
        elapsed += PromptOpensWithinMs;
      }
      const int pause = Draw(0, 2000);
      Wait(pause);
      elapsed += pause;
    }
    ReleaseAll();
    // Backspace does nothing in the race and on an empty name, and ends the result screen.
    for (int t = elapsed; t < RaceAtMostMs; t += TailTapEveryMs) {
      Wait(TailTapEveryMs);
      Line("tap backspace");
    }
  }

  std::mt19937 rng_;
  std::string out_;
  std::set<std::string> held_, buttons_;
};

}  // namespace

std::string SoakScript(int cycles, uint32_t seed) {
  return Writer(seed).Script(cycles);
}

}  // namespace soak
