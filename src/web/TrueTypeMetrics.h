#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace web {

// The measurements of one TrueType font file at whole pixel sizes, computed from its tables
// (head, hhea, hmtx, cmap, loca, glyf) with the same 16.16 and 26.6 fixed-point arithmetic as the
// desktop's font library, so that a text laid out in the browser breaks, fits and aligns exactly as
// the desktop's does: hinted advances (rounded to whole pixels), the ascent, descent, height and
// line skip, and a run's width including the ink that overhangs its first and last pen positions.
// No kerning, as the desktop draws. Owns a copy of the file's bytes; a file it cannot read gives
// null from Load.
class TrueTypeMetrics {
 public:
  struct Size {
    int ascent = 0, descent = 0, height = 0, lineSkip = 0;
  };

  static std::unique_ptr<TrueTypeMetrics> Load(std::vector<unsigned char> file);

  Size SizeAt(int pixelSize) const;
  // The run's width in pixels (the desktop's text size) and, when `pens` is given, the pen
  // position of each code point in whole pixels from the run's left edge.
  int Width(std::string_view utf8, int pixelSize, std::vector<int>* pens = nullptr) const;
  // The hinted advance of a code point, 26.6 fixed point.
  int32_t Advance26(uint32_t codePoint, int pixelSize) const;

 private:
  TrueTypeMetrics() = default;
  bool Parse();
  uint16_t GlyphOf(uint32_t codePoint) const;
  int32_t Scale(int pixelSize) const;

  struct Box {
    int16_t xMin = 0, xMax = 0;
    bool empty = true;
  };
  Box BoxOf(uint16_t glyph) const;

  std::vector<unsigned char> data_;
  uint16_t unitsPerEm_ = 0;
  int16_t ascender_ = 0, descender_ = 0, lineGap_ = 0;
  uint16_t longMetrics_ = 0;
  int16_t locaFormat_ = 0;
  uint32_t hmtx_ = 0, loca_ = 0, glyf_ = 0, glyfLength_ = 0, locaLength_ = 0;
  uint16_t glyphCount_ = 0;
  // cmap format 4 segments.
  struct Segment {
    uint16_t start, end;
    int16_t delta;
    uint32_t rangeOffsetAt;  // file offset of this segment's idRangeOffset
    uint16_t rangeOffset;
  };
  std::vector<Segment> segments_;
};

// The code points of a UTF-8 text; malformed bytes read as U+FFFD.
std::vector<uint32_t> CodePoints(std::string_view utf8);

}  // namespace web
