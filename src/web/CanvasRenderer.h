#pragma once

#include <memory>
#include <string>

#include "platform/LruCache.h"
#include "platform/Renderer.h"
#include "web/TextLayout.h"

namespace web {

// Draws a frame's draw list onto the page's canvas through Canvas 2D, the same picture as the
// desktop's renderers: bars and the game area's background, then every command in order within
// its clip. Sprites and figures are painted by the art kit at the pixel size the desktop paints
// them, tinted in their pixels and handed to the page once as offscreen canvases, kept in a
// byte-bounded LRU cache (key: id or figure pose, size, tint); alpha is the canvas's. Texts are
// laid out by TextLayout and drawn as glyph runs cached the same way. Main thread only.
class CanvasRenderer final : public platform::Renderer {
 public:
  explicit CanvasRenderer(std::unique_ptr<TextLayout> text, size_t cacheBytes = size_t{128} << 20);
  ~CanvasRenderer() override;

  Size OutputSize() const override;
  void Draw(const engine::DrawList& list) override;
  Stats stats() const override { return stats_; }
  uint32_t windowId() const override { return 0; }

 private:
  struct Image {
    int id = 0;
    int width = 0, height = 0;
  };
  const Image* Keep(const std::string& key, const uint32_t* argb, int width, int height,
                    uint32_t tint);
  const Image* PictureOf(const engine::DrawList& list, const engine::DrawCommand& c);
  const Image* GlyphsOf(const TextLayout::Piece& piece, uint32_t rgb);
  void DrawPicture(const Image& image, const engine::DrawCommand& c);
  void DrawPlain(const engine::DrawCommand& c);
  void DrawText(const engine::DrawList& list, const engine::DrawCommand& c);
  void SetClip(const engine::Rect& clip);

  std::unique_ptr<TextLayout> text_;
  platform::LruCache<Image> images_;
  int nextId_ = 1;
  std::string key_;
  engine::Rect clip_{-1, -1, -1, -1};
  Stats stats_;
};

}  // namespace web
