// Tests only: a script's step as JSON for the page's test driver, which acts it out through the
// page's own key, pointer and pad events.
#pragma once

#include <string>
#include <string_view>

#include "host/script/script.h"

namespace webhost {

// {"kind": ..., "line": ...} with what the page needs to act the step out: a key's
// KeyboardEvent.code and the character it types, a pointer's driver position, a pad's button, a
// wait's length or text.
std::string StepJson(const script::Step& step);
// `text` as a JSON string.
std::string Quoted(std::string_view text);

}  // namespace webhost
