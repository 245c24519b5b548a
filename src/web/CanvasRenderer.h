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
// them, tinted in their pixels and handed to the page once as bitmaps, kept in a byte-bounded LRU
// cache (key: id or figure pose, size, tint); alpha is the canvas's. Texts are laid out by
// TextLayout and drawn as glyph runs cached the same way.
//
// The canvas keeps its pixels from one frame to the next, and without a GPU every pixel drawn
// costs: so a frame becomes a list of canvas ops first, compared with the last frame's
// (FrameDamage), and only the part of the canvas that changed is painted again, without the ops
// that later opaque ones hide there (OcclusionCuller). A frame where nothing changed draws
// nothing. Main thread only.
class CanvasRenderer final : public platform::Renderer {
 public:
  explicit CanvasRenderer(std::unique_ptr<TextLayout> text, size_t cacheBytes = size_t{128} << 20);
  ~CanvasRenderer() override;

  Size OutputSize() const override;
  void Draw(const engine::DrawList& list) override;
  Stats stats() const override { return stats_; }
  uint32_t windowId() const override { return 0; }

  // The next frame paints the whole canvas.
  void Invalidate() { invalid_ = true; }
  // The share of the canvas the last frame painted again (0 to 1).
  double damagedShare() const { return damagedShare_; }

 private:
  struct Image {
    int id = 0;
    int width = 0, height = 0;
    PixelRect opaque;  // texels known fully opaque
  };
  struct Affine {
    float m[6];
  };
  const Image* Keep(const std::string& key, const uint32_t* argb, int width, int height,
                    uint32_t tint);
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
  FrameDamage damage_;
  OcclusionCuller culler_;
  PixelRect canvas_;
  PixelRect clip_;  // the current command's
  bool invalid_ = true;
  double damagedShare_ = 0;
  Stats stats_;
};

}  // namespace web
