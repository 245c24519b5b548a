#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace platform {

class FrontCopy;
class RetainedFrame;
class SdlDrawer;

// A resizable, high-DPI aware window that keeps the game's 9:16 portrait area with bars around
// it. Needs the video subsystem initialised (SDL_Init(SDL_INIT_VIDEO)) by the caller. Null with
// one line in `error` when there is no window to be had.
std::unique_ptr<Renderer> CreateWindowRenderer(const WindowOptions& options, std::string* error);

// The window back-end: a resizable, high-DPI aware SDL window with whatever SDL renderer the
// machine offers (asked for with flags 0, so it falls back to software where there is no GPU),
// vsync on when asked. Owns the window, the renderer and the drawer; the caller owns the video
// subsystem and the event loop. The game area keeps its 9:16 portrait shape at any window size:
// the draw list letterboxes it. Where the renderer is not SDL's own software one (a GPU, or a
// software GL that fills pixels slowly), the last frame is kept and a frame paints again only what
// changed (RetainedFrame): in the window's back buffer, shown by copying the changed parts to the
// front without a swap, where the GL context can (GlxFrontCopy); else in a texture, where the
// renderer draws into textures, copied to the window and presented.
class SdlWindowRenderer final : public Renderer {
 public:
  // How a window's back buffer is shown in parts (null: it is not): called with the window, its
  // renderer just made (its GL context current) and whether vsync is asked.
  using FrontFinder =
      std::function<std::unique_ptr<FrontCopy>(SDL_Window*, SDL_Renderer*, bool vsync)>;
  static std::unique_ptr<SdlWindowRenderer> Create(const WindowOptions& options,
                                                   std::string* error);
  static std::unique_ptr<SdlWindowRenderer> Create(const WindowOptions& options, std::string* error,
                                                   const FrontFinder& findFront);
  ~SdlWindowRenderer() override;
  SdlWindowRenderer(const SdlWindowRenderer&) = delete;
  SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

  Size OutputSize() const override;
  void Draw(const engine::DrawList& list) override;
  Stats stats() const override;
  uint32_t windowId() const override;

 private:
  SdlWindowRenderer() = default;
  // An SDL event watch: notes events after which the kept frame cannot be shown again.
  static int NoteLostFrame(void* self, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::unique_ptr<RetainedFrame> frame_;
  bool frameLost_ = false;  // set by NoteLostFrame; the next frame is painted whole
};

}  // namespace platform
