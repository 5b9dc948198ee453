// Tests only: a script of grunzel-sim's language, parsed by the shared parser, as JSON for the
// page's test driver, which plays it at wall time through the page's own key and pointer events.
#pragma once

#include <string>
#include <vector>

#include "host/script/script.h"

namespace webhost {

// The script's steps with every `type` turned into its taps, as the page plays them one by one;
// the parser's error, if any, in `error`.
std::vector<script::Step> PlayedSteps(const std::string& script, const std::string& name,
                                      std::string& error);

// {"error": "..."} when the script does not parse, else {"steps": [...]} with, per step, its
// kind, line and what the page needs to act it out: a key's KeyboardEvent.code and the
// character it types, a pointer's driver position, a wait's length or text.
std::string ScriptStepsJson(const std::string& script, const std::string& name);

}  // namespace webhost
