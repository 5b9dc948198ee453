/*
 * Decides by make code and grey flag whether a key position counts in an online game.
 */
#include "host/core/online/key_table.h"

#include <algorithm>
#include <array>

#include "pc/keyboard/scan_codes.h"

namespace host::online {

namespace scan = pc::scan;

bool InKeyTable(pc::KeyPosition key) {
  constexpr uint8_t FirstPlain = scan::Esc, LastPlain = scan::KeypadPeriod;
  constexpr std::array<uint8_t, 14> Grey{scan::Enter,  scan::Ctrl,  scan::Slash,  scan::Alt,
                                         scan::Home,   scan::Up,    scan::PageUp, scan::Left,
                                         scan::Right,  scan::End,   scan::Down,   scan::PageDown,
                                         scan::Insert, scan::Delete};
  const uint8_t code = key.make_code;
  // The list alone decides for a grey key: grey Up passes, but grey A fails although plain A lies
  // in the range below.
  if (key.grey) return std::find(Grey.begin(), Grey.end(), code) != Grey.end();
  return (code >= FirstPlain && code <= LastPlain) || code == scan::F11 || code == scan::F12;
}

}  // namespace host::online
