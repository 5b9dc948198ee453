// Plays a parsed script as a host's time passes, the same way in every host: fixed waits count
// from the end of the step before, a wait for the screen holds from the first look that finds
// it and the next step comes ReactionUs later, and what follows an action counts from the
// action's end (a shot may take long in a sanitizer build; a key's hold must not shrink by it).
// The host acts out each action and says whether the screen shows what a wait waits for.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "host/script/script.h"

namespace script {

inline constexpr int64_t Never = std::numeric_limits<int64_t>::max();

class ScriptPlayer {
 public:
  // What the player needs of its host.
  class Host {
   public:
    virtual ~Host() = default;
    virtual void Act(const Step& step) = 0;
    // Whether what a wait-text, wait-graphics or wait-textmode step (or wait-exit) waits for
    // holds now.
    virtual bool Holds(const Step& step) = 0;
    // The host's time in microseconds, read again after each action.
    virtual int64_t NowUs() = 0;
  };

  ScriptPlayer(std::vector<Step> steps, int64_t start_us)
      : steps_(std::move(steps)), step_start_us_(start_us) {}
  // The steps come from the lines as they are played.
  ScriptPlayer(ScriptLines lines, int64_t start_us)
      : lines_(std::move(lines)), step_start_us_(start_us) {
    Refill();
  }

  // Runs every step that is due at `now_us`; returns when the next one is due: the end of a
  // fixed wait, the moment of an action, or the timeout of a wait for a state (which the host
  // checks again whenever it likes before then). With `one_action` it returns after an action
  // (with the moment the step after it may come), so that a host whose game runs only between
  // two calls (a page) lets the game see each action before the next.
  int64_t Advance(int64_t now_us, Host& host, bool one_action = false);

  bool Ended() const { return next_ >= steps_.size(); }
  // A wait for a state gave up; the player does nothing more.
  bool TimedOut() const { return timed_out_; }
  // The step that runs next (or timed out); nullptr once the script has ended.
  const Step* Current() const;

 private:
  // The step to play now: a step of the script, or of the character a Type step is typing.
  // Null when a Type step has typed its last character.
  const Step* Playing();
  void Done();
  // Past the last step taken from the lines: the next line's.
  void Refill();

  ScriptLines lines_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  // A Type step's text is turned into taps a character at a time, so that a long text costs
  // no more memory than its own bytes.
  std::vector<Step> typing_;
  size_t typing_next_ = 0;
  size_t typed_up_to_ = 0;  // byte of the Type step's text
  int64_t step_start_us_;
  bool timed_out_ = false;
};

}  // namespace script
