// The renderer for a window of ours: OpenGL with vsync where a graphics card draws it, else
// SDL's own software drawing, since OpenGL emulated by the processor costs many times as much
// and its libraries alone tens of megabytes. Shared by the game's window and the intro player.
#pragma once

#include <SDL.h>

namespace sdlhost {

// A renderer drawn by a graphics card (OpenGL or the platform's own), or nullptr where none
// draws the window.
SDL_Renderer* CreateCardRendererFor(SDL_Window* window);

// Without a graphics card: the window's pixels are the display's own (X11's shared memory
// image, say), not a texture that SDL would copy into them once more.
void UseWindowPixelsDirectly();

// A card's renderer, else SDL's software renderer; nullptr (with SDL's reason in SDL_GetError)
// when the window can have no renderer at all.
SDL_Renderer* CreateRendererFor(SDL_Window* window);

}  // namespace sdlhost
