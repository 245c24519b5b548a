#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace testsupport {

// The GL driver keeps allocations past its unloading, which the sanitizers' leak check reports:
// tests that need OpenGL skip under them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A renderer of `width` × `height` that needs no display: OpenGL in a hidden window of SDL's
// offscreen video driver (software GL through EGL), or SDL's software renderer on a surface.
// `renderer` is null when the machine cannot make it (SDL_GetError says why). Read() flushes
// and reads back what was drawn.
struct OffscreenRenderer {
  enum class Kind { OpenGl, Software };
  int width, height;
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  OffscreenRenderer(Kind kind, int w, int h) : width(w), height(h) {
    if (kind == Kind::OpenGl) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
      window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    } else {
      surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
  }
  ~OffscreenRenderer() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  std::vector<uint32_t> Read() const {
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4);
    return argb;
  }
};

// How many pixels two read-backs differ in (a missing pixel counts as different).
inline size_t PixelDifferences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

}  // namespace testsupport
