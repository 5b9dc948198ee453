// Grunzel: the game in a window.
#include "host/sdl/sdl_host.h"

int main(int, char**) {
  return sdlhost::RunGrunzel();
}
