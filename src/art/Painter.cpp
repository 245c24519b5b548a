#include "art/Painter.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// 0..1, and 0 for NaN (a degenerate shape paints nothing rather than poisoning the picture).
inline float Unit(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

struct Premul {
  float r, g, b, a;
};

Premul Premultiply(Rgba c) {
  float a = Unit(c.a);
  return {c.r * a, c.g * a, c.b * a, a};
}

inline float Coverage(float distance) { return Unit(0.5f - distance); }

inline float SoftCoverage(float distance, float softness) {
  float s = Unit((softness - distance) / (2 * softness));
  return s * s * (3 - 2 * s);
}

uint32_t Channel(float v) { return static_cast<uint32_t>(Unit(v) * 255.0f + 0.5f); }

}  // namespace

Painter::Painter(int width, int height) : Painter(width, height, 0, 0, width, height) {}

Painter::Painter(int width, int height, int firstRow, int rows)
    : Painter(width, height, 0, firstRow, width, rows) {}

Painter::Painter(int width, int height, int firstColumn, int firstRow, int columns, int rows)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      firstColumn_(std::clamp(firstColumn, 0, width_)),
      firstRow_(std::clamp(firstRow, 0, height_)),
      columns_(std::clamp(columns, 0, width_ - firstColumn_)),
      rows_(std::clamp(rows, 0, height_ - firstRow_)),
      premul_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) * 4, 0.0f) {}

void Painter::Fill(const Shape& shape, const Paint& paint) { Compose(shape, paint, nullptr, 0, 0); }

void Painter::FillSoft(const Shape& shape, const Paint& paint, float softness) {
  Compose(shape, paint, nullptr, 0, std::max(softness, 0.0f));
}

void Painter::FillOutlined(const Shape& shape, const Paint& fill, Rgba outline,
                           float outlineWidth) {
  Compose(shape, fill, &outline, std::max(outlineWidth, 0.0f), 0);
}

void Painter::DropShadow(const Shape& shape, float drop, float softness, Rgba colour) {
  FillSoft(Moved(shape, {0, drop}), colour, softness);
}

Painter::ClipScope::ClipScope(Painter& painter, const Shape& clip) : painter_(painter) {
  painter_.clips_.push_back(&clip);
}

Painter::ClipScope::~ClipScope() { painter_.clips_.pop_back(); }

float Painter::ClipCoverage(Vec2 p) const {
  float c = 1;
  for (const Shape* clip : clips_) c *= Coverage(clip->Distance(p));
  return c;
}

namespace {

// A paint prepared for the pixel loop: premultiplied stops, and the gradient's parameter as a
// plain linear function of the pixel for linear gradients.
class Sampler {
 public:
  explicit Sampler(const Paint& paint)
      : kind_(paint.kind),
        from_(Premultiply(paint.from)),
        to_(Premultiply(paint.to)),
        middle_(Premultiply(paint.middle)),
        mid_(paint.mid) {
    if (kind_ == Paint::Kind::Linear) {
      Vec2 d = paint.p1 - paint.p0;
      float len2 = d.x * d.x + d.y * d.y;
      if (len2 > 0) {
        dx_ = d.x / len2;
        dy_ = d.y / len2;
      }
      origin_ = paint.p0;
    } else if (kind_ == Paint::Kind::Radial) {
      origin_ = paint.p0;
      inverse_ = paint.p1.x > 0 ? 1 / paint.p1.x : 0;
    }
  }

  bool solid() const { return kind_ == Paint::Kind::Solid; }
  const Premul& colour() const { return from_; }

  // The gradient's parameter at a pixel centre (0 for a solid paint).
  float T(float x, float y) const {
    if (kind_ == Paint::Kind::Linear) return (x - origin_.x) * dx_ + (y - origin_.y) * dy_;
    if (kind_ == Paint::Kind::Radial) {
      float ex = x - origin_.x, ey = y - origin_.y;
      return inverse_ > 0 ? std::sqrt(ex * ex + ey * ey) * inverse_ : 1;
    }
    return 0;
  }
  float dx() const { return kind_ == Paint::Kind::Linear ? dx_ : 0; }
  bool linear() const { return kind_ != Paint::Kind::Radial; }

  Premul AtT(float t) const {
    if (kind_ == Paint::Kind::Solid) return from_;
    t = Unit(t);
    if (mid_ >= 0)
      return t < mid_ ? Lerp(from_, middle_, t / mid_)
                      : Lerp(middle_, to_, (t - mid_) / (1 - mid_));
    return Lerp(from_, to_, t);
  }
  Premul At(float x, float y) const { return AtT(T(x, y)); }
  // The colour at a pixel centre, written as four floats (kept out of a returned struct so the
  // pixel loop does not stall on it).
  void Into(float x, float y, float* out) const {
    Premul c = kind_ == Paint::Kind::Solid ? from_ : AtT(T(x, y));
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
  }

 private:
  static Premul Lerp(const Premul& a, const Premul& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }

  Paint::Kind kind_;
  Premul from_, to_, middle_;
  float mid_;
  Vec2 origin_{};
  float dx_ = 0, dy_ = 0, inverse_ = 0;
};

// Pixels [a, b) of a row, all fully covered; `line` holds the row from column `first` on.
void FillSpan(float* line, int a, int b, int first, float py, const Sampler& paint) {
  auto at = [line, first](int x) { return line + static_cast<size_t>(x - first) * 4; };
  if (paint.solid()) {
    const Premul c = paint.colour();
    const float k = 1 - c.a;
    float* end = at(b);
    if (k <= 0) {  // opaque: what was there does not matter
      for (float* d = at(a); d < end; d += 4) {
        d[0] = c.r;
        d[1] = c.g;
        d[2] = c.b;
        d[3] = c.a;
      }
      return;
    }
    for (float* d = at(a); d < end; d += 4) {
      d[0] = c.r + d[0] * k;
      d[1] = c.g + d[1] * k;
      d[2] = c.b + d[2] * k;
      d[3] = c.a + d[3] * k;
    }
    return;
  }
  // Linear gradients step their parameter along the row; radial ones measure each pixel.
  float t = paint.T(static_cast<float>(a) + 0.5f, py);
  const float step = paint.dx();
  for (int x = a; x < b; ++x) {
    if (!paint.linear()) t = paint.T(static_cast<float>(x) + 0.5f, py);
    Premul c = paint.AtT(t);
    float* d = at(x);
    const float k = 1 - c.a;
    d[0] = c.r + d[0] * k;
    d[1] = c.g + d[1] * k;
    d[2] = c.b + d[2] * k;
    d[3] = c.a + d[3] * k;
    t += step;
  }
}

// The whole pixels whose centres lie in [from, to], within [lo, hi).
void PixelSpan(float from, float to, int lo, int hi, int& a, int& b) {
  a = static_cast<int>(
      std::clamp(std::ceil(from - 0.5f), static_cast<float>(lo), static_cast<float>(hi)));
  b = static_cast<int>(
      std::clamp(std::floor(to - 0.5f) + 1, static_cast<float>(lo), static_cast<float>(hi)));
  if (b < a) b = a;
}

}  // namespace

void Painter::Compose(const Shape& shape, const Paint& fill, const Rgba* outline,
                      float outlineWidth, float softness) {
  if (columns_ == 0 || rows_ == 0) return;
  Box box = shape.Bounds().Grow(softness + 1);
  for (const Shape* clip : clips_) {
    Box c = clip->Bounds().Grow(1);
    box = {std::max(box.x0, c.x0), std::max(box.y0, c.y0), std::min(box.x1, c.x1),
           std::min(box.y1, c.y1)};
  }
  if (box.Empty()) return;  // also a box of NaNs
  // Clamped before the casts: a shape far outside (or unbounded) must not overflow an int.
  auto column = [&](float x) { return static_cast<int>(std::clamp(x, 0.0f, w())); };
  auto row = [&](float y) { return static_cast<int>(std::clamp(y, 0.0f, h())); };
  int x0 = column(std::floor(box.x0)), x1 = column(std::ceil(box.x1));
  int y0 = row(std::floor(box.y0)), y1 = row(std::ceil(box.y1));
  x0 = std::max(x0, firstColumn_);
  x1 = std::min(x1, firstColumn_ + columns_);
  y0 = std::max(y0, firstRow_);
  y1 = std::min(y1, firstRow_ + rows_);
  if (x0 >= x1 || y0 >= y1) return;

  const Sampler paint(fill);
  const Premul outlineColour = outline ? Premultiply(*outline) : Premul{};
  // Pixel centres this deep inside are fully covered by the fill (and clear of the outline);
  // centres this far outside are not covered at all.
  const float fullDepth = softness > 0 ? softness : (outline ? outlineWidth : 0) + 0.5f;
  const float emptyMargin = softness > 0 ? softness : 0.5f;
  const bool clipped = !clips_.empty();

  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    int fullA = x1, fullB = x1, holeA = x1, holeB = x1;
    float s0, s1;
    if (!clipped && shape.Interior(py, fullDepth, s0, s1)) PixelSpan(s0, s1, x0, x1, fullA, fullB);
    if (shape.Hollow(py, emptyMargin, s0, s1)) PixelSpan(s0, s1, x0, x1, holeA, holeB);
    // The row's pixels, indexed by column from the window's first.
    float* line = premul_.data() + (static_cast<size_t>(y - firstRow_) * columns_) * 4;
    for (int x = x0; x < x1; ++x) {
      if (x == fullA && fullB > fullA) {
        FillSpan(line, fullA, fullB, firstColumn_, py, paint);
        x = fullB - 1;
        continue;
      }
      if (x == holeA && holeB > holeA) {
        x = holeB - 1;
        continue;
      }
      const float px = static_cast<float>(x) + 0.5f;
      const Vec2 p{px, py};
      float d = shape.Distance(p);
      float edge = softness > 0 ? SoftCoverage(d, softness) : Coverage(d);
      if (edge <= 0) continue;
      float clip = clipped ? ClipCoverage(p) : 1.0f;
      if (clip <= 0) continue;
      float* dst = line + static_cast<size_t>(x - firstColumn_) * 4;
      float body[4];
      paint.Into(px, py, body);
      float inner = edge * clip, band = 0;
      if (outline) {
        // The band between the edge and the inset edge is outline, the rest fill; both share
        // the one anti-aliased outer edge so no seam shows between them.
        float insetEdge = Coverage(d + outlineWidth);
        inner = insetEdge * clip;
        band = (edge - insetEdge) * clip;
      }
      float src[4] = {
          body[0] * inner + outlineColour.r * band, body[1] * inner + outlineColour.g * band,
          body[2] * inner + outlineColour.b * band, body[3] * inner + outlineColour.a * band};
      const float k = 1 - src[3];
      for (int c = 0; c < 4; ++c) dst[c] = src[c] + dst[c] * k;
    }
  }
}

Pixels Painter::Finish() const {
  Pixels out;
  out.width = columns_;
  out.height = rows_;
  out.argb.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
  FinishInto(out, 0, 0);
  return out;
}

void Painter::FinishInto(Pixels& out, int column, int row) const {
  for (int y = 0; y < rows_; ++y) {
    const float* from = premul_.data() + static_cast<size_t>(y) * columns_ * 4;
    uint32_t* to = out.argb.data() + static_cast<size_t>(row + y) * static_cast<size_t>(out.width) +
                   static_cast<size_t>(column);
    FinishRow(from, to, columns_);
  }
}

void Painter::FinishRow(const float* premul, uint32_t* argb, int count) {
  for (int i = 0; i < count; ++i) {
    const float* p = premul + static_cast<size_t>(i) * 4;
    float a = Unit(p[3]);
    uint32_t alpha = Channel(a);
    if (alpha == 0) {
      argb[i] = 0;
      continue;
    }
    // Un-premultiply with one division per pixel (none for opaque ones).
    float scale = a >= 1 ? 255.0f : 255.0f / a;
    auto channel = [scale](float v) {
      float c = v * scale;
      return static_cast<uint32_t>((c > 0 ? (c < 255 ? c : 255.0f) : 0.0f) + 0.5f);
    };
    argb[i] = alpha << 24 | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
  }
}

}  // namespace art
