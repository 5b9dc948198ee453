/*
 * Keeps the first change and the latest state for each pad button until Take empties the batch.
 */
#include "host/core/pad_batch.h"

namespace host::pads {

void ButtonChangeBatch::Add(const ButtonChange& change) {
  for (Entry& e : entries_) {
    if (e.first.pad == change.pad && e.first.button == change.button) {
      e.last_down = change.down;
      return;
    }
  }
  entries_.push_back(Entry{change, change.down});
}

std::vector<ButtonChange> ButtonChangeBatch::Take() {
  std::vector<ButtonChange> out;
  for (const Entry& e : entries_) {
    out.push_back(e.first);
    // Down, up, down yields one press; down, up, down, up yields a press and a release.
    if (e.last_down != e.first.down) out.push_back({e.first.pad, e.first.button, e.last_down});
  }
  entries_.clear();
  return out;
}

}  // namespace host::pads
