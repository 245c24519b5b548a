#include "backends/GlxFrontCopy.h"

#include <cstring>
#include <string_view>

#include <SDL.h>

namespace platform {
namespace {

// The few GLX entry points used, as the C interface declares them (a display and a context are
// opaque pointers, a drawable an X id), looked up through SDL.
using GetCurrentDisplayFn = void* (*)();
using GetCurrentContextFn = void* (*)();
using GetCurrentDrawableFn = unsigned long (*)();
using QueryContextFn = int (*)(void* display, void* context, int attribute, int* value);
using QueryExtensionsStringFn = const char* (*)(void* display, int screen);
using CopySubBufferFn = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                 int height);
using QueryCurrentRendererIntegerFn = int (*)(int attribute, unsigned int* value);

constexpr int kGlxScreen = 0x800C;
constexpr int kGlxRendererAccelerated = 0x8186;

template <class Fn>
Fn Lookup(const char* name) {
  return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

// Whether the space-separated list names `name` (a whole word, not a prefix of a longer one).
bool Names(const char* list, std::string_view name) {
  if (!list) return false;
  std::string_view all(list);
  for (size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    size_t end = at + name.size();
    if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
  }
  return false;
}

class GlxFrontCopy final : public FrontCopy {
 public:
  GlxFrontCopy(SDL_Window* window, SDL_GLContext context, GetCurrentDisplayFn display,
               GetCurrentDrawableFn drawable, CopySubBufferFn copy)
      : window_(window), context_(context), display_(display), drawable_(drawable), copy_(copy) {}

  void Copy(const std::vector<engine::PixelRect>& rects, int height) override {
    if (rects.empty()) return;
    // Only the renderer's context is made here, but SDL makes it current only when it has
    // drawing to do.
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
    void* display = display_();
    unsigned long drawable = drawable_();
    if (!display || drawable == 0) return;
    // GL counts rows from the bottom.
    for (const engine::PixelRect& r : rects)
      if (!r.empty()) copy_(display, drawable, r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  GetCurrentDisplayFn display_;
  GetCurrentDrawableFn drawable_;
  CopySubBufferFn copy_;
};

}  // namespace

std::unique_ptr<FrontCopy> CreateGlxFrontCopy(SDL_Window* window, SDL_Renderer* renderer,
                                              bool vsync) {
  // GLX is there only under SDL's X11 driver, and only where SDL was not told to use EGL; the
  // lookups below would give EGL's stand-ins otherwise.
  const char* video = SDL_GetCurrentVideoDriver();
  if (!window || !renderer || !video || std::strcmp(video, "x11") != 0) return nullptr;
  if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::strcmp(info.name, "opengl") != 0)
    return nullptr;
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  auto display = Lookup<GetCurrentDisplayFn>("glXGetCurrentDisplay");
  auto glxContext = Lookup<GetCurrentContextFn>("glXGetCurrentContext");
  auto drawable = Lookup<GetCurrentDrawableFn>("glXGetCurrentDrawable");
  auto queryContext = Lookup<QueryContextFn>("glXQueryContext");
  auto extensions = Lookup<QueryExtensionsStringFn>("glXQueryExtensionsString");
  if (!context || !display || !glxContext || !drawable || !queryContext || !extensions)
    return nullptr;
  void* d = display();
  void* c = glxContext();
  if (!d || !c || drawable() == 0) return nullptr;
  int screen = 0;
  if (queryContext(d, c, kGlxScreen, &screen) != 0) return nullptr;
  const char* names = extensions(d, screen);
  if (!Names(names, "GLX_MESA_copy_sub_buffer")) return nullptr;
  auto copy = Lookup<CopySubBufferFn>("glXCopySubBufferMESA");
  if (!copy) return nullptr;
  if (vsync) {
    // Unknown counts as a GPU.
    unsigned int accelerated = 1;
    auto query = Lookup<QueryCurrentRendererIntegerFn>("glXQueryCurrentRendererIntegerMESA");
    if (!Names(names, "GLX_MESA_query_renderer") || !query ||
        !query(kGlxRendererAccelerated, &accelerated) || accelerated != 0)
      return nullptr;
  }
  return std::make_unique<GlxFrontCopy>(window, context, display, drawable, copy);
}

}  // namespace platform
