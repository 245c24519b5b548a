#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "platform/LruCache.h"
#include "web/TrueTypeMetrics.h"

namespace web {

// Lays out the text commands of a draw list as the desktop's text renderer does: DejaVu Sans and
// DejaVu Sans Bold (and their obliques), word wrapping inside the box, alignment, line spacing,
// best fit and rich-text runs, with the desktop font library's measurements (TrueTypeMetrics), so
// a text breaks and sits on the same pixels in the browser as in `thermae shot`. Keeps the layouts
// it has made, bounded. Without the four font files nothing is laid out.
class TextLayout {
 public:
  struct Piece {
    uint32_t run = 0;  // index among the command's runs
    std::string text;
    int style = 0;  // bit 0 bold, bit 1 italic
    int pixelSize = 0;
    float x = 0, y = 0;  // layout pixels, y down from the box's top left
    int width = 0, height = 0, ascent = 0;
    std::vector<int> pens;  // each code point's pen position in the run's picture
  };
  struct Layout {
    int fontSize = 0;  // canvas units, after best fit
    std::vector<Piece> pieces;
    engine::Vector2 extent;
  };

  // `fonts`: regular, bold, italic, bold italic; a missing face (null) takes the upright one.
  explicit TextLayout(std::array<std::unique_ptr<TrueTypeMetrics>, 4> fonts);

  bool hasFonts() const { return fonts_[0] && fonts_[1]; }
  // The layout of a text command (cached); null without fonts or runs.
  const Layout* LayoutOf(const engine::DrawList& list, const engine::DrawCommand& command);

 private:
  const TrueTypeMetrics& Font(int style) const;
  bool LayoutAt(const engine::DrawList& list, const engine::DrawCommand& command, int fontSize,
                Layout& out);
  Layout Compute(const engine::DrawList& list, const engine::DrawCommand& command);

  std::array<std::unique_ptr<TrueTypeMetrics>, 4> fonts_;
  platform::LruCache<Layout> layouts_;
  std::string key_;
};

}  // namespace web
