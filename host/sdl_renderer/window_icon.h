// The pig's head as a window's icon, where the desktop shows one (the taskbar, the title bar).
#pragma once

#include <SDL.h>

namespace sdlhost {

void SetPigIcon(SDL_Window* window);

}  // namespace sdlhost
