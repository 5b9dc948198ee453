// Tests only: a script of grunzel-sim's language, parsed by the shared parser, as JSON for the
// page's test driver, which plays it at wall time through the page's own key and pointer events.
#pragma once

#include <string>

namespace webhost {

// {"error": "..."} when the script does not parse, else {"steps": [...]} with, per step, its
// kind, line and what the page needs to act it out: a key's KeyboardEvent.code and the
// character it types, a pointer's driver position, a wait's length or text.
std::string ScriptStepsJson(const std::string& script, const std::string& name);

}  // namespace webhost
