#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "art/ArtKit.h"

namespace art {
class PictureCache;
}
namespace engine {
class DrawList;
}

namespace platform {

// Where the renderers find their fonts, and how much they may cache.
struct RenderOptions {
  std::string fontDirectory = "/usr/share/fonts/truetype/dejavu";
  // Painted sprites, figures and glyph runs are kept up to this many bytes of pixels (glyph runs
  // a quarter of it more), least recently drawn dropped first; the texture pages hold about what
  // is kept. A screen of the game draws from about 12 MB of pictures.
  size_t cacheBytes = size_t{20} << 20;
  // Pictures painted by earlier runs, read instead of painted again; null: every picture is
  // painted. Not owned; it must outlive the renderer.
  art::PictureCache* pictures = nullptr;
};

// Draws a frame's draw list (engine/DrawList.h). Built for one target; main thread only. The
// window back-end shows each frame (waiting for the display's refresh when vsync is on); the
// software back-end draws into an image in memory, the same for the same list on every machine,
// with no display and no video subsystem; golden pixels come only from that one.
class Renderer {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };
  struct Stats {
    int64_t commands = 0;         // drawn in the last frame
    double pixels = 0;            // the area they covered, overdraw included
    int64_t copies = 0;           // quads issued for them (pieces and glyph runs)
    int64_t drawCalls = 0;        // the batches those went to the renderer in
    int64_t texturesPainted = 0;  // cache misses since the start
    int64_t textureHits = 0;
    size_t cachedBytes = 0;
    size_t textureBytes = 0;  // texture memory held: atlas pages and pictures of their own
    int atlasPages = 0;
  };

  virtual ~Renderer() = default;

  // The size in pixels to build the draw list for (a window's drawable size, which high-DPI
  // screens make larger than its size in points).
  virtual Size OutputSize() const = 0;
  // Draws the list, letterbox bars included, and shows it.
  virtual void Draw(const engine::DrawList& list) = 0;
  virtual Stats stats() const = 0;
  // The window's SDL id for matching its events; 0 when there is no window.
  virtual uint32_t windowId() const = 0;
};

// A renderer whose frame is an image in memory, to read back or save.
class ImageRenderer : public Renderer {
 public:
  // The last frame drawn, straight alpha ARGB, rows top to bottom.
  virtual art::Pixels ReadPixels() const = 0;
  // Writes the last frame as a PNG, through a temporary file so that a failed write leaves no
  // partial file behind; false with a one-line reason in `error`.
  virtual bool SavePng(const std::string& path, std::string* error) const = 0;
};

struct WindowOptions {
  std::string title = "Thermae";
  // The window's size in points; 0: a 9:16 portrait window fitted to the display.
  int width = 0;
  int height = 0;
  bool vsync = true;
  RenderOptions render;
};

}  // namespace platform
