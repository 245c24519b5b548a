// The reference the window's memory is measured against: an SDL window of the game's size with
// SDL's renderer made the way the game makes it (any renderer, OpenGL where there is one), which
// clears and presents frames and draws nothing else. What a display driver holds for any window
// shows up here; the game's own share is what `thermae play` holds above it.
//
//   empty_window [--frames N] [--width W] [--height H]     (defaults: 300 frames, 720 x 1280)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

int main(int argc, char** argv) {
  int frames = 300, width = 720, height = 1280;
  for (int i = 1; i + 1 < argc; i += 2) {
    int* target = std::strcmp(argv[i], "--frames") == 0   ? &frames
                  : std::strcmp(argv[i], "--width") == 0  ? &width
                  : std::strcmp(argv[i], "--height") == 0 ? &height
                                                          : nullptr;
    if (!target) {
      std::fprintf(stderr, "empty_window: unknown argument '%s'\n", argv[i]);
      return 2;
    }
    *target = std::atoi(argv[i + 1]);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "empty_window: no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "empty_window: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::vector<double> work;
  for (int f = 0; f < frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_SetRenderDrawColor(renderer, 20, 23, 26, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    work.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
                   static_cast<double>(SDL_GetPerformanceFrequency()));
    SDL_Delay(16);
  }
  std::sort(work.begin(), work.end());
  std::printf("empty_window: %d frames with SDL's %s renderer; clear and present %.2f ms median\n",
              frames, info.name ? info.name : "unknown",
              work.empty() ? 0.0 : work[work.size() / 2]);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
