#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "backends/QuadBatch.h"
#include "engine/FrameDamage.h"
#include "engine/PixelRect.h"

namespace platform {

// The window's last frame kept in a texture of its own, so that the next frame paints again only
// what changed. A frame is first noted down as shapes (QuadBatch::Record) without drawing; the
// shapes are matched against the last frame's (engine::FrameDamage), and only the damaged
// rectangles are painted into the texture, which then covers the window in one copy. Where the
// pictures behind the shapes may have changed (a texture painted, updated or dropped since the
// last frame) or the frame's size or backdrop did, the whole frame is painted. Owns the texture
// (made with its renderer, which must outlive it) and both frames' shapes; the drawer
// (SdlDrawer::DrawRetained) paints through it. Main thread only.
class RetainedFrame {
 public:
  explicit RetainedFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RetainedFrame();
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  // The texture at the renderer's output size, made or remade as needed; null when the renderer
  // has none to give (the caller then draws straight to the window).
  SDL_Texture* Target();
  // The shapes of the frame being drawn, emptied.
  std::vector<QuadBatch::Shape>& Begin();
  // What has to be painted of the frame begun: the whole frame when the textures changed since
  // the kept frame was painted (`textures`, a count of their changes, differs from the one given
  // to Painted), when the backdrop (`backdrop`, a hash of the bar and background colours and the
  // game area) differs or when nothing was kept yet.
  const std::vector<engine::PixelRect>& Damage(uint64_t textures, uint64_t backdrop);
  // The frame is painted; `textures` counts the changes to the textures until now.
  void Painted(uint64_t textures) { textures_ = textures; }
  // The target on the window, in one copy without blending; the renderer's target afterwards is
  // the window.
  void Show();
  // Forgets the kept frame: the next one is painted whole.
  void Forget() { kept_ = false; }

  int width() const { return width_; }
  int height() const { return height_; }
  // The share of the frame the last Damage asked to paint (0..1), for the renderer's figures.
  double lastDamagedShare() const { return damagedShare_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  bool kept_ = false;
  uint64_t backdrop_ = 0, textures_ = 0;
  std::vector<QuadBatch::Shape> before_, after_;
  engine::FrameDamage damage_;
  double damagedShare_ = 1;
};

}  // namespace platform
