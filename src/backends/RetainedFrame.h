#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <SDL.h>

#include "backends/FrontCopy.h"
#include "backends/QuadBatch.h"
#include "engine/FrameDamage.h"
#include "engine/PixelRect.h"

namespace platform {

// The window's last frame kept, so that the next frame paints again only what changed. A frame is
// first noted down as shapes (QuadBatch::Record) without drawing; the shapes are matched against
// the last frame's (engine::FrameDamage), and only the damaged rectangles are painted (those close
// together as one). A shape drawn from texels written since the last frame was painted is marked
// fresh by the drawer and never matches, so it is painted again; where the drawer cannot tell
// (see Damage) or the frame's size or backdrop changed, the whole frame is painted. The frame is
// kept in a texture of its own, which then covers the window in one copy before the window
// presents; or, where the window can show parts of its back buffer without a swap (a FrontCopy),
// in the window's back buffer itself, never swapped, with just the damaged rectangles copied to
// the front. Owns the texture (made with its renderer, which must outlive it), the front copy and
// both frames' shapes; the drawer (SdlDrawer::DrawRetained) paints through it. Main thread only.
class RetainedFrame {
 public:
  explicit RetainedFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  RetainedFrame(SDL_Renderer* renderer, std::unique_ptr<FrontCopy> front)
      : renderer_(renderer), front_(std::move(front)) {}
  ~RetainedFrame();
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  // Readies the place the frame is kept at the renderer's output size (the texture made or
  // remade as needed) and leaves the renderer drawing to the window; false when there is none
  // (the caller then draws straight to the window and presents).
  bool Ready();
  // Points the renderer at the place the frame is kept.
  void UseAsTarget();
  // The shapes of the frame being drawn, emptied.
  std::vector<QuadBatch::Shape>& Begin();
  // What has to be painted of the frame begun: the whole frame when the textures changed since
  // the kept frame was painted in a way the shapes' fresh marks do not tell (`textures`, a count
  // of such changes, differs from the one given to Painted), when the backdrop (`backdrop`, a
  // hash of the bar and background colours and the game area) differs or when nothing was kept
  // yet.
  const std::vector<engine::PixelRect>& Damage(uint64_t textures, uint64_t backdrop);
  // The frame is painted; `textures` counts the changes to the textures until now.
  void Painted(uint64_t textures) { textures_ = textures; }
  // Shows the frame painted: the texture on the window in one copy without blending, to be
  // presented by the caller (false); or the damaged rectangles copied to the front, where the
  // frame is shown already and must not be presented, which would swap the kept frame away
  // (true). The renderer's target afterwards is the window.
  bool Show();
  // The drawer's count of texels written to its textures when this frame was painted, from which
  // it tells the shapes drawn from texels written since.
  uint64_t writesPainted() const { return writesPainted_; }
  void SetWritesPainted(uint64_t n) { writesPainted_ = n; }
  // Forgets the kept frame: the next one is painted whole.
  void Forget() { kept_ = false; }
  // Whether the frame is kept in the window's back buffer and shown by copies to the front.
  bool inBackBuffer() const { return front_ != nullptr; }

  int width() const { return width_; }
  int height() const { return height_; }
  // The share of the frame the last Damage asked to paint (0..1), for the renderer's figures.
  double lastDamagedShare() const { return damagedShare_; }

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<FrontCopy> front_;  // null: kept in target_
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  bool kept_ = false;
  uint64_t backdrop_ = 0, textures_ = 0, writesPainted_ = 0;
  // Damaged rectangles close together are painted and copied as one, where that adds at most
  // this share of the frame (1 / kJoinShare) to what is painted.
  static constexpr int kJoinShare = 64;
  std::vector<QuadBatch::Shape> before_, after_;
  // Fine tiles: what a software GL fills around a change costs more than finding it.
  engine::FrameDamage damage_{8};
  std::vector<engine::PixelRect> joined_;
  const std::vector<engine::PixelRect>* damaged_ = nullptr;  // the last Damage's answer
  double damagedShare_ = 1;
};

}  // namespace platform
