#include "backends/SdlWindowRenderer.h"

#include <algorithm>

#include <SDL.h>

#include "backends/GlxFrontCopy.h"
#include "backends/RetainedFrame.h"
#include "backends/SdlDrawer.h"

namespace platform {
namespace {

// A 9:16 portrait window of most of the display's usable height, at most the reference size.
void DefaultSize(int& w, int& h) {
  SDL_Rect usable{};
  h = 800;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    h = std::clamp(usable.h * 85 / 100, 320, 1280);
  w = h * 9 / 16;
}

}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const WindowOptions& options,
                                                             std::string* error) {
  return Create(options, error, CreateGlxFrontCopy);
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const WindowOptions& options,
                                                             std::string* error,
                                                             const FrontFinder& findFront) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SdlWindowRenderer> {
    if (error) *error = why;
    return nullptr;
  };
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return fail("the video subsystem is not started");
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) DefaultSize(w, h);
  std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer());
  r->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->window_) return fail(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(r->window_, 180, 320);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, options.vsync ? "1" : "0");
  // Flags 0: any renderer, accelerated or not; asking for acceleration fails without a GPU.
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, 0);
  if (!r->renderer_) return fail(std::string("no renderer for the window: ") + SDL_GetError());
  SDL_RenderSetVSync(r->renderer_, options.vsync ? 1 : 0);
  // The renderer's GL context is still current: the front copy is looked for in it.
  std::unique_ptr<FrontCopy> front = findFront(r->window_, r->renderer_, options.vsync);
  r->drawer_ = std::make_unique<SdlDrawer>(r->renderer_, options.render);
  SDL_RendererInfo info{};
  if (front) {
    r->frame_ = std::make_unique<RetainedFrame>(r->renderer_, std::move(front));
    SDL_AddEventWatch(NoteLostFrame, r.get());
  } else if (SDL_GetRendererInfo(r->renderer_, &info) == 0 &&
             !(info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderTargetSupported(r->renderer_)) {
    r->frame_ = std::make_unique<RetainedFrame>(r->renderer_);
    SDL_AddEventWatch(NoteLostFrame, r.get());
  }
  return r;
}

std::unique_ptr<Renderer> CreateWindowRenderer(const WindowOptions& options, std::string* error) {
  return SdlWindowRenderer::Create(options, error);
}

SdlWindowRenderer::~SdlWindowRenderer() {
  if (frame_) SDL_DelEventWatch(NoteLostFrame, this);
  drawer_.reset();  // its textures belong to the renderer
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Renderer::Size SdlWindowRenderer::OutputSize() const {
  Size s;
  if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0)
    SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

int SdlWindowRenderer::NoteLostFrame(void* self, SDL_Event* event) {
  auto* r = static_cast<SdlWindowRenderer*>(self);
  // A renderer that lost its render targets (Direct3D does on a device change) must not show the
  // kept frame again.
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
    r->frameLost_ = true;
  // What the window shows is not kept where the kept frame is only copied to it in parts: a
  // window uncovered, shown again or resized shows it whole again. (Its back buffer may have
  // been remade too, even at the same size.)
  if (event->type == SDL_WINDOWEVENT && r->frame_->inBackBuffer() &&
      event->window.windowID == SDL_GetWindowID(r->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        r->frameLost_ = true;
        break;
      default:
        break;
    }
  }
  return 0;
}

void SdlWindowRenderer::Draw(const engine::DrawList& list) {
  if (frame_ && frameLost_) {
    frame_->Forget();
    frameLost_ = false;
  }
  bool shown = false;
  if (frame_)
    shown = drawer_->DrawRetained(list, *frame_);
  else
    drawer_->Draw(list);
  if (!shown) SDL_RenderPresent(renderer_);
}

Renderer::Stats SdlWindowRenderer::stats() const { return drawer_->stats(); }

uint32_t SdlWindowRenderer::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace platform
