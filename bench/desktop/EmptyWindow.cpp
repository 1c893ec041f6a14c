// vantr-bench-empty-window WIDTH HEIGHT: opens a borderless window of that
// size, paints it one colour in a software surface, as the player does, says
// "painted" on standard error and waits for events until it is closed or
// killed. The yardstick of the player's start-up.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 337;
  const int height = argc > 2 ? std::atoi(argv[2]) : 152;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty window: %s\n", SDL_GetError());
    return 1;
  }
  // As the player says it once its desktop is up, so that the two starts can
  // be compared up to there too.
  std::fprintf(stderr, "video up\n");
  SDL_Window* window = SDL_CreateWindow("empty", 30, 30, width, height, SDL_WINDOW_BORDERLESS);
  if (window == nullptr) {
    std::fprintf(stderr, "empty window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x33, 0x66, 0x66));
  SDL_UpdateWindowSurface(window);
  std::fprintf(stderr, "painted\n");
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
