// Keeps a short press where the game can see it. The game looks at port 60h and at the mouse
// buttons only between its waits, so a key or button pressed and let go between two of its
// looks would be lost. Here a press counts as held until the game has seen it: an event that
// comes while the last press is unseen (its release, or any later event of the device) waits
// in order behind it, and goes on when the game has made its next round of looks after the
// press. Input held longer than that is passed on exactly as it comes.
//
// A round of looks ends at the first of:
// - a pause (a Delay of machine time) that follows a look made in a stretch of the game's work
//   that began after the press. The race reads the keyboard twice a frame (the Space test and
//   the Esc test) with no pause between them, so both see the press before the next pause; a
//   press that came right after a look of the same stretch (between the Esc test and the Space
//   test) waits for the next frame's looks.
// - a wait (a pause or a polling step) after PollRoundLooks looks since the press. The polling
//   loops of the setup screen and the quit prompt never pause while nothing happens; none of
//   them looks at one device at more than PollRoundLooks places a round.
// Whatever is still held goes on at once when the game leaves the device (Forget): it waits
// for a keystroke (a line, any key) and finds the key buffer empty twice with no read of port
// 60h between, or it shows or hides the mouse cursor for another screen. So a press that the
// game never looked for cannot surface on a later screen.
//
// Not thread-safe: each device calls it under its own lock.
#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace pc {

enum class GameWait {
  Delay,  // a pause: machine time passes by the game's request
  Poll,   // a polling read found nothing new and gives the machine a moment
};

// The most places at which one of the game's polling loops looks at one device in a round.
inline constexpr int PollRoundLooks = 3;

// Whether the last press shown to the game has been seen, from the game's looks and waits.
class PressRounds {
 public:
  // A press just became visible to the game.
  void PressShown();
  bool Unseen() const { return unseen_; }
  // The game looked at the device.
  void Look();
  // A wait of the game begins.
  void Wait(GameWait wait);
  void Forget() { unseen_ = false; }

 private:
  bool unseen_ = false;
  int looks_ = 0;                // looks since the press
  bool stretch_counts_ = false;  // the current stretch (since the last pause) began after the
                                 // press, or made no look before it
  bool counted_look_ = false;    // a look in such a stretch since the press
  bool looked_in_stretch_ = false;
};

// A device's events in arrival order, each put into effect by `apply` (which returns whether
// the event was a press) as soon as no unseen press stands before it.
template <typename Event>
class PressKeeper {
 public:
  explicit PressKeeper(std::function<bool(const Event&)> apply) : apply_(std::move(apply)) {}

  void Arrive(const Event& event) {
    if (held_.empty() && !rounds_.Unseen()) {
      Put(event);
    } else {
      held_.push_back(event);
    }
  }
  void Look() {
    rounds_.Look();
    if (on_look_) on_look_();
  }
  // Told of each of the program's looks at the device (it must not call the device back).
  void WatchLooks(std::function<void()> on_look) { on_look_ = std::move(on_look); }
  void Wait(GameWait wait) {
    rounds_.Wait(wait);
    while (!held_.empty() && !rounds_.Unseen()) Put(Next());
  }
  // Everything held goes on, in order, and no press is waited for.
  void Forget() {
    while (!held_.empty()) apply_(Next());
    rounds_.Forget();
  }

 private:
  void Put(const Event& event) {
    if (apply_(event)) rounds_.PressShown();
  }
  Event Next() {
    const Event event = held_.front();
    held_.pop_front();
    return event;
  }

  std::function<bool(const Event&)> apply_;
  std::function<void()> on_look_;
  PressRounds rounds_;
  std::deque<Event> held_;
};

}  // namespace pc
