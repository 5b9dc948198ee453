/*
 * Raises a flag around a program's run, for another thread to read.
 */
#include "host/sdl/intro_watch.h"

namespace sdlhost {

int IntroWatch::Run(const std::string& program, const std::string& argument) {
  running_ = true;
  const int code = programs_.Run(program, argument);
  running_ = false;
  return code;
}

}  // namespace sdlhost
