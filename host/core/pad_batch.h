// Pad button changes gathered over one pass of a host's event loop and handed on with at most
// a press and a release for each pad button: a faulty pad that reports thousands of changes a
// second costs the game no more than one tap per button and pass. A single change, or a tap
// (down and up within one pass), goes on as it came.
#pragma once

#include <vector>

#include "host/events/pad_buttons.h"

namespace host::pads {

struct ButtonChange {
  PadId pad = 0;
  Button button = Button::A;
  bool down = false;

  bool operator==(const ButtonChange&) const = default;
};

class ButtonChangeBatch {
 public:
  void Add(const ButtonChange& change);
  // The changes to deliver, in the order their buttons first changed; the batch is empty then.
  std::vector<ButtonChange> Take();

 private:
  struct Entry {
    ButtonChange first;
    bool last_down = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace host::pads
