/*
 * Reads a font's tables and measures text from them in integer arithmetic. Load hands the bytes to
 * Parse, which checks the table directory, notes where the tables lie and copies the character
 * map's segments. Measuring then goes from code point to glyph, from glyph to advance and ink box
 * in font units, and through Scale to 26.6 pixels, where 64 is one pixel. Nothing changes after
 * Load, so the measuring methods are const.
 */
#include "web/TrueTypeMetrics.h"

#include <algorithm>

namespace web {
namespace {

// Multiplies by a 16.16 factor. Working on magnitudes rounds halves away from zero on both sides:
// 1 times 0x8000 gives 1, and -1 gives -1.
int32_t MulFix(int64_t a, int64_t b) {
  bool negative = (a < 0) != (b < 0);
  a = a < 0 ? -a : a;
  b = b < 0 ? -b : b;
  auto r = static_cast<int32_t>((a * b + 0x8000) >> 16);
  return negative ? -r : r;
}

int32_t DivFix(int64_t a, int64_t b) { return static_cast<int32_t>((a * 65536 + b / 2) / b); }
// Masking with -64 rounds towards minus infinity for negative values too: -10 becomes -64 here and
// 0 in Ceil26.
int32_t Floor26(int32_t x) { return x & -64; }
int32_t Ceil26(int32_t x) { return (x + 63) & -64; }
int32_t Round26(int32_t x) { return (x + 32) & -64; }

}  // namespace

// The lead byte tells how many bytes follow; C3 A9 gives 3 << 6 | 0x29, which is U+00E9. A broken
// or cut-off sequence yields one U+FFFD and skips one byte, so reading resumes at the next.
std::vector<uint32_t> CodePoints(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

std::unique_ptr<TrueTypeMetrics> TrueTypeMetrics::Load(std::vector<unsigned char> file) {
  std::unique_ptr<TrueTypeMetrics> m(new TrueTypeMetrics());
  m->data_ = std::move(file);
  if (!m->Parse()) return nullptr;
  return m;
}

// Numbers in the file are big-endian, and the readers give 0 past its end instead of failing.
bool TrueTypeMetrics::Parse() {
  const std::vector<unsigned char>& d = data_;
  auto u16 = [&](size_t at) -> uint16_t {
    return at + 2 <= d.size() ? static_cast<uint16_t>(d[at] << 8 | d[at + 1]) : 0;
  };
  auto u32 = [&](size_t at) -> uint32_t {
    return at + 4 <= d.size() ? (uint32_t{u16(at)} << 16) | u16(at + 2) : 0;
  };
  if (d.size() < 12) return false;
  uint16_t tables = u16(4);
  uint32_t head = 0, hhea = 0, cmap = 0, maxp = 0;
  for (uint16_t i = 0; i < tables; ++i) {
    size_t at = 12 + size_t{16} * i;
    if (at + 16 > d.size()) return false;
    std::string_view tag(reinterpret_cast<const char*>(&d[at]), 4);
    uint32_t offset = u32(at + 8), length = u32(at + 12);
    // The offset is tested first, so that the subtraction cannot wrap around.
    if (offset > d.size() || length > d.size() - offset) return false;
    if (tag == "head") head = offset;
    if (tag == "hhea") hhea = offset;
    if (tag == "cmap") cmap = offset;
    if (tag == "maxp") maxp = offset;
    if (tag == "hmtx") hmtx_ = offset;
    if (tag == "loca") {
      loca_ = offset;
      locaLength_ = length;
    }
    if (tag == "glyf") {
      glyf_ = offset;
      glyfLength_ = length;
    }
  }
  // Zero can stand for a missing table because the file's own header occupies offset 0.
  if (!head || !hhea || !cmap || !maxp || !hmtx_ || !loca_ || !glyf_) return false;
  unitsPerEm_ = u16(head + 18);
  locaFormat_ = static_cast<int16_t>(u16(head + 50));
  ascender_ = static_cast<int16_t>(u16(hhea + 4));
  descender_ = static_cast<int16_t>(u16(hhea + 6));
  lineGap_ = static_cast<int16_t>(u16(hhea + 8));
  longMetrics_ = u16(hhea + 34);
  glyphCount_ = u16(maxp + 4);
  // Scale divides by the first, and Advance26 takes the second minus one as its last index.
  if (unitsPerEm_ == 0 || longMetrics_ == 0) return false;

  // The Windows Unicode map (platform 3, encoding 1), format 4.
  uint16_t maps = u16(cmap + 2);
  for (uint16_t i = 0; i < maps; ++i) {
    size_t at = cmap + 4 + size_t{8} * i;
    if (u16(at) != 3 || u16(at + 2) != 1) continue;
    size_t sub = cmap + u32(at + 4);
    if (u16(sub) != 4) continue;
    // The field holds twice the segment count. The four arrays follow one another, with two bytes
    // of padding after the end codes.
    uint16_t count = u16(sub + 6) / 2;
    size_t ends = sub + 14, starts = ends + 2 + size_t{2} * count;
    size_t deltas = starts + size_t{2} * count, ranges = deltas + size_t{2} * count;
    if (ranges + size_t{2} * count > d.size()) return false;
    for (uint16_t k = 0; k < count; ++k) {
      segments_.push_back({u16(starts + 2 * k), u16(ends + 2 * k),
                           static_cast<int16_t>(u16(deltas + 2 * k)),
                           static_cast<uint32_t>(ranges + 2 * k), u16(ranges + 2 * k)});
    }
    break;
  }
  return !segments_.empty();
}

// The search relies on segments sorted by end code, as format 4 demands. Glyph 0 means the font
// has no such character. Deltas wrap modulo 65536: code 65 with delta -29 is glyph 36.
uint16_t TrueTypeMetrics::GlyphOf(uint32_t cp) const {
  if (cp > 0xFFFF) return 0;
  auto it = std::lower_bound(segments_.begin(), segments_.end(), cp,
                             [](const Segment& s, uint32_t c) { return s.end < c; });
  if (it == segments_.end() || cp < it->start) return 0;
  if (it->rangeOffset == 0) return static_cast<uint16_t>(cp + static_cast<uint16_t>(it->delta));
  // The offset counts from its own place in the file: with rangeOffset 8, the fourth character of
  // the segment is read 14 bytes further on.
  size_t at = it->rangeOffsetAt + it->rangeOffset + 2 * (cp - it->start);
  if (at + 2 > data_.size()) return 0;
  auto g = static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
  return g ? static_cast<uint16_t>(g + static_cast<uint16_t>(it->delta)) : 0;
}

TrueTypeMetrics::Box TrueTypeMetrics::BoxOf(uint16_t glyph) const {
  Box box;
  if (glyph >= glyphCount_) return box;
  auto u16 = [&](size_t at) -> uint16_t {
    return at + 2 <= data_.size() ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]) : 0;
  };
  uint32_t from = 0, to = 0;
  if (locaFormat_ == 0) {
    // A glyph ends where the next one starts, so two entries must fit. The short format stores
    // offsets halved.
    if (size_t{2} * glyph + 4 > locaLength_) return box;
    from = uint32_t{u16(loca_ + 2 * size_t{glyph})} * 2;
    to = uint32_t{u16(loca_ + 2 * size_t{glyph} + 2)} * 2;
  } else {
    if (size_t{4} * glyph + 8 > locaLength_) return box;
    size_t at = loca_ + 4 * size_t{glyph};
    from = (uint32_t{u16(at)} << 16) | u16(at + 2);
    to = (uint32_t{u16(at + 4)} << 16) | u16(at + 6);
  }
  // Equal offsets mark a glyph without an outline, such as a space. Ten bytes are the glyph header
  // that holds the box.
  if (to <= from || to > glyfLength_ || to - from < 10) return box;
  size_t at = glyf_ + from;
  box.xMin = static_cast<int16_t>(u16(at + 2));
  box.xMax = static_cast<int16_t>(u16(at + 6));
  box.empty = false;
  return box;
}

// Gives the 16.16 factor from font units to 26.6 pixels: 16 pixels at 2048 units per em is 1024 /
// 2048, or 32768.
int32_t TrueTypeMetrics::Scale(int pixelSize) const {
  return DivFix(int64_t{pixelSize} * 64, unitsPerEm_);
}

TrueTypeMetrics::Size TrueTypeMetrics::SizeAt(int pixelSize) const {
  int32_t scale = Scale(pixelSize);
  // Rounding up happens per figure, so height need not equal ascent minus descent. At a factor of
  // one half, 1901 and -483 units give 15 and -3, yet their difference of 2384 gives 19.
  auto at = [&](int units) { return Ceil26(MulFix(units, scale)) / 64; };
  return {at(ascender_), at(descender_), at(ascender_ - descender_),
          at(ascender_ - descender_ + lineGap_)};
}

int32_t TrueTypeMetrics::Advance26(uint32_t codePoint, int pixelSize) const {
  uint16_t glyph = GlyphOf(codePoint);
  // Glyphs beyond the long metrics share the last advance: with 3 entries, glyph 9 reads entry 2.
  uint16_t metric = std::min<uint16_t>(glyph, static_cast<uint16_t>(longMetrics_ - 1));
  size_t at = hmtx_ + size_t{4} * metric;
  uint16_t units =
      at + 2 <= data_.size() ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]) : 0;
  return Round26(MulFix(units, Scale(pixelSize)));
}

int TrueTypeMetrics::Width(std::string_view utf8, int pixelSize, std::vector<int>* pens) const {
  int32_t scale = Scale(pixelSize);
  int32_t x = 0;  // 26.6, always whole pixels
  int minX = 0, maxX = 0;
  if (pens) pens->clear();
  for (uint32_t cp : CodePoints(utf8)) {
    if (pens) pens->push_back(x / 64);
    uint16_t glyph = GlyphOf(cp);
    if (Box b = BoxOf(glyph); !b.empty) {
      minX = std::min(minX, (x + Floor26(MulFix(b.xMin, scale))) / 64);
      maxX = std::max(maxX, (x + Ceil26(MulFix(b.xMax, scale))) / 64);
    }
    x += Advance26(cp, pixelSize);
  }
  // The final pen position counts as well, so trailing spaces widen the run. With ink 1 pixel left
  // of the first pen, pens 0 and 9 and an end at 18, the width is 19 and the pens become 1 and 10.
  maxX = std::max(maxX, x / 64);
  if (pens)
    for (int& p : *pens) p -= minX;  // ink left of the first pen widens the run to the left
  return maxX - minX;
}

}  // namespace web
