#include "backends/SdlWindowRenderer.h"

#include <algorithm>

#include <SDL.h>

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

// Raised by SDL while it handles events, before the game's loop sees them: a renderer that lost
// its render targets (Direct3D does on a device change) must not show the kept frame again.
int NoteTargetsLost(void* lost, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
    *static_cast<bool*>(lost) = true;
  return 0;
}

}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const WindowOptions& options,
                                                             std::string* error) {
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
  r->drawer_ = std::make_unique<SdlDrawer>(r->renderer_, options.render);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) &&
      SDL_RenderTargetSupported(r->renderer_)) {
    r->frame_ = std::make_unique<RetainedFrame>(r->renderer_);
    SDL_AddEventWatch(NoteTargetsLost, &r->targetsLost_);
  }
  return r;
}

std::unique_ptr<Renderer> CreateWindowRenderer(const WindowOptions& options, std::string* error) {
  return SdlWindowRenderer::Create(options, error);
}

SdlWindowRenderer::~SdlWindowRenderer() {
  if (frame_) SDL_DelEventWatch(NoteTargetsLost, &targetsLost_);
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

void SdlWindowRenderer::Draw(const engine::DrawList& list) {
  if (frame_ && targetsLost_) {
    frame_->Forget();
    targetsLost_ = false;
  }
  if (frame_)
    drawer_->DrawRetained(list, *frame_);
  else
    drawer_->Draw(list);
  SDL_RenderPresent(renderer_);
}

Renderer::Stats SdlWindowRenderer::stats() const { return drawer_->stats(); }

uint32_t SdlWindowRenderer::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace platform
