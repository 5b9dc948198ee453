// Grunzel: the game in a window.
#include "host/sdl/command_line.h"
#include "host/sdl/sdl_host.h"

int main(int argc, char** argv) {
  if (const int answered = sdlhost::AnswerInformationOptions(argc, argv); answered >= 0) {
    return answered;
  }
  return sdlhost::RunGrunzel();
}
