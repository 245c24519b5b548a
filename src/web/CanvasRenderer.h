#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/LruCache.h"
#include "platform/Renderer.h"
#include "web/CanvasOp.h"
#include "web/FrameDamage.h"
#include "web/OcclusionCuller.h"
#include "web/TextLayout.h"

namespace web {

// Draws a frame's draw list onto the page's canvas through Canvas 2D, the same picture as the
// desktop's renderers: bars and the game area's background, then every command in order within
// its clip. Sprites and figures are painted by the art kit at the pixel size the desktop paints
// them, tinted in their pixels (web::CanvasPixels) and handed to the page once as bitmaps, kept
// in a byte-bounded LRU cache (key: id or figure pose, size, tint); alpha is the canvas's. Big
// pictures, which take the art kit tens to hundreds of milliseconds, are painted by the page's
// painter worker instead while the canvas keeps showing the last frame; small ones, and all of a
// frame drawn over a canvas without the last frame (the first frame among them), here at once.
// Texts are laid out by TextLayout and drawn as glyph runs cached the same way.
//
// The canvas keeps its pixels from one frame to the next, and without a GPU every pixel drawn
// costs: so a frame becomes a list of canvas ops first, compared with the last frame's
// (FrameDamage), and only the part of the canvas that changed is painted again, without the ops
// that later opaque ones hide there (OcclusionCuller). A frame where nothing changed draws
// nothing. Main thread only.
class CanvasRenderer final : public platform::Renderer {
 public:
  explicit CanvasRenderer(std::unique_ptr<TextLayout> text, size_t cacheBytes = kCacheBytes);
  ~CanvasRenderer() override;

  Size OutputSize() const override;
  void Draw(const engine::DrawList& list) override;
  Stats stats() const override { return stats_; }
  uint32_t windowId() const override { return 0; }

  // What the kept pictures may hold, in bytes of their pixels; the least recently drawn go first.
  // A played scene draws about 60 MB of pictures again and again (the sky alone is 22 MB at a
  // phone's pixel ratio): a budget below that paints the same pictures over and over.
  static constexpr size_t kCacheBytes = size_t{96} << 20;
  // Pictures of at least this many pixels are painted by the painter worker, when the page has
  // one, and a frame that needs one waits for it, for at most kMaxHeldFrames frames.
  static constexpr int64_t kPainterPixels = 100'000;
  static constexpr int kMaxHeldFrames = 120;

  // The next frame paints the whole canvas.
  void Invalidate() { invalid_ = true; }
  // Drops every picture kept, so that the next frames paint them again.
  void Forget();
  // The painter worker's picture `id`: false when it is not wanted any more (the page drops it).
  // width or height 0: nothing was painted.
  bool Painted(int id, int width, int height, const PixelRect& opaque);
  // The painter worker is gone: what it was painting is painted here.
  void PainterLost();
  bool waiting() const { return !pending_.empty(); }
  int64_t painterPaints() const { return painterPaints_; }
  // The share of the canvas the last frame painted again (0 to 1).
  double damagedShare() const { return damagedShare_; }
  // What the last frame spent painting pictures and texts here, and in the canvas's calls.
  double paintMs() const { return paintMs_; }
  double emitMs() const { return emitMs_; }

 private:
  struct Image {
    int id = 0;
    int width = 0, height = 0;
    PixelRect opaque;  // texels known fully opaque
  };
  struct Affine {
    float m[6];
  };
  struct Pending {
    int id = 0;
    std::string key;
  };
  const Image* Keep(const std::string& key, const uint32_t* argb, int width, int height,
                    uint32_t tint);
  // True when the picture is left to the painter (asked for now or before) and the frame waits.
  bool Wait(const std::string& key, const engine::DrawCommand& c, const engine::DrawList& list,
            int w, int h, uint32_t tint);
  void DropImages();
  const Image* PictureOf(const engine::DrawList& list, const engine::DrawCommand& c);
  const Image* GlyphsOf(const TextLayout::Piece& piece, uint32_t rgb);
  void AddPicture(const Image& image, const engine::DrawCommand& c);
  void AddPlain(const engine::DrawCommand& c);
  void AddText(const engine::DrawList& list, const engine::DrawCommand& c);
  CanvasOp& AddOp(CanvasOp::Kind kind, const Affine& t, const PixelRect& clip);
  void Finish(CanvasOp& op, const Image* image);
  void Emit(const CanvasOp& op);

  std::unique_ptr<TextLayout> text_;
  platform::LruCache<Image> images_;
  std::vector<int> dropped_;  // evicted images, deleted once the frame is drawn
  int nextId_ = 1;
  std::string key_;
  std::vector<uint8_t> rgba_;
  std::vector<CanvasOp> ops_, lastOps_;
  std::vector<uint32_t> opCommand_;  // the command each op of ops_ draws (none: the background)
  FrameDamage damage_;
  OcclusionCuller culler_;
  PixelRect canvas_;
  PixelRect clip_;  // the current command's
  std::vector<Pending> pending_;
  bool invalid_ = true;
  bool drawn_ = false;    // a frame is on the canvas
  bool mayWait_ = false;  // this frame may wait for the painter
  bool waiting_ = false;  // and does
  int heldFrames_ = 0;    // frames in a row not drawn for the painter
  int64_t painterPaints_ = 0;
  double damagedShare_ = 0;
  double paintMs_ = 0, emitMs_ = 0;
  Stats stats_;
};

}  // namespace web
