#include "art/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Squared, so a shape of many segments takes one square root per pixel.
float SegmentDistance2(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Dot(ba, ba);
  float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  Vec2 d = pa - ba * h;
  return Dot(d, d);
}

Box BoxOf(const std::vector<Vec2>& pts) {
  if (pts.empty()) return {};
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (Vec2 p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Two row spans as one: joined when they overlap, else the wider.
void Merge(float a0, float a1, float& x0, float& x1) {
  if (a0 <= x1 && x0 <= a1) {
    x0 = std::min(x0, a0);
    x1 = std::max(x1, a1);
  } else if (a1 - a0 > x1 - x0) {
    x0 = a0;
    x1 = a1;
  }
}

// Row y of the disc of radius r about c.
bool Chord(Vec2 c, float r, float y, float& x0, float& x1) {
  float dy = y - c.y;
  if (r <= 0 || std::fabs(dy) >= r) return false;
  float half = std::sqrt(r * r - dy * dy);
  x0 = c.x - half;
  x1 = c.x + half;
  return true;
}

// Row y of the capsule of radius r around segment ab: its end discs and the band between them
// cover it exactly, and it is convex, so their spans join into one.
bool CapsuleSpan(Vec2 a, Vec2 b, float r, float y, float& x0, float& x1) {
  bool any = false;
  float s0, s1;
  auto add = [&](float lo, float hi) {
    if (!any) {
      x0 = lo;
      x1 = hi;
      any = true;
    } else {
      x0 = std::min(x0, lo);
      x1 = std::max(x1, hi);
    }
  };
  if (Chord(a, r, y, s0, s1)) add(s0, s1);
  if (Chord(b, r, y, s0, s1)) add(s0, s1);
  Vec2 d = b - a;
  float len = Length(d);
  if (len > 0) {
    Vec2 n{-d.y / len * r, d.x / len * r};
    Vec2 quad[4] = {a + n, b + n, b - n, a - n};
    int found = 0;
    for (int i = 0, j = 3; i < 4; j = i++) {
      Vec2 p = quad[j], q = quad[i];
      if ((q.y > y) == (p.y > y)) continue;
      float x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
      s0 = found ? std::min(s0, x) : x;
      s1 = found ? std::max(s1, x) : x;
      ++found;
    }
    if (found >= 2) add(s0, s1);
  }
  return any && x1 > x0;
}

}  // namespace

bool Shape::Interior(float, float, float&, float&) const { return false; }
bool Shape::Hollow(float, float, float&, float&) const { return false; }

RoundRect::RoundRect(float x, float y, float w, float h, float radius)
    : RoundRect(x, y, w, h, radius, radius, radius, radius) {}

RoundRect::RoundRect(float x, float y, float w, float h, float tl, float tr, float br, float bl)
    : x_(x), y_(y), w_(std::max(w, 0.0f)), h_(std::max(h, 0.0f)) {
  float limit = std::min(w_, h_) / 2;
  float radii[4] = {tl, tr, br, bl};
  for (int i = 0; i < 4; ++i) r_[i] = std::clamp(radii[i], 0.0f, limit);
}

float RoundRect::Distance(Vec2 p) const {
  float hx = w_ / 2, hy = h_ / 2;
  float px = p.x - (x_ + hx), py = p.y - (y_ + hy);
  float r = py < 0 ? (px < 0 ? r_[0] : r_[1]) : (px < 0 ? r_[3] : r_[2]);
  float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
  float outside =
      std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return std::min(std::max(qx, qy), 0.0f) + outside - r;
}

bool RoundRect::Interior(float y, float depth, float& x0, float& x1) const {
  float top = y_ + depth, bottom = y_ + h_ - depth;
  if (y < top || y > bottom) return false;
  auto inset = [&](float radius) {
    float r = radius - depth;
    if (r <= 0) return 0.0f;
    float dy = 0;
    if (y < top + r) dy = top + r - y;
    if (y > bottom - r) dy = y - (bottom - r);
    if (dy <= 0) return 0.0f;
    return r - std::sqrt(std::max(r * r - dy * dy, 0.0f));
  };
  bool upper = y < y_ + h_ / 2;
  x0 = x_ + depth + inset(upper ? r_[0] : r_[3]);
  x1 = x_ + w_ - depth - inset(upper ? r_[1] : r_[2]);
  return x1 > x0;
}

float Circle::Distance(Vec2 p) const { return Length(p - c_) - r_; }

bool Circle::Interior(float y, float depth, float& x0, float& x1) const {
  float r = r_ - depth, dy = y - c_.y;
  if (r <= 0 || std::fabs(dy) >= r) return false;
  float half = std::sqrt(r * r - dy * dy);
  x0 = c_.x - half;
  x1 = c_.x + half;
  return true;
}

float Ellipse::Distance(Vec2 p) const {
  // Close to the edge the implicit function over its gradient is the distance; far inside it
  // only has to stay negative.
  if (rx_ <= 0 || ry_ <= 0) return Length(p - c_);
  float x = (p.x - c_.x) / rx_, y = (p.y - c_.y) / ry_;
  float k0 = std::sqrt(x * x + y * y);
  float gx = (p.x - c_.x) / (rx_ * rx_), gy = (p.y - c_.y) / (ry_ * ry_);
  float k1 = std::sqrt(gx * gx + gy * gy);
  if (k1 < 1e-6f) return -std::min(rx_, ry_);
  return k0 * (k0 - 1) / k1;
}

bool Ellipse::Interior(float y, float depth, float& x0, float& x1) const {
  // A convex shape scaled by k about its centre lies (1 - k) × its inner radius inside it, so the
  // ellipse scaled by 1 - depth / (shorter radius) is at least `depth` deep.
  float shorter = std::min(rx_, ry_), longer = std::max(rx_, ry_);
  if (shorter <= depth || longer <= 0) return false;
  // Grown (depth below zero), the ellipse scaled by 1 + |depth| / longer stays within |depth|.
  float k = depth >= 0 ? 1 - depth / shorter : 1 - depth / longer;
  float ax = rx_ * k, ay = ry_ * k, dy = y - c_.y;
  if (std::fabs(dy) >= ay) return false;
  float half = ax * std::sqrt(1 - (dy / ay) * (dy / ay));
  x0 = c_.x - half;
  x1 = c_.x + half;
  return true;
}

Polygon::Polygon(std::vector<Vec2> points) : pts_(std::move(points)), box_(BoxOf(pts_)) {
  size_t n = pts_.size();
  int sign = 0;
  convex_ = n >= 3;
  for (size_t i = 0; i < n && convex_; ++i) {
    Vec2 a = pts_[i], b = pts_[(i + 1) % n], c = pts_[(i + 2) % n];
    float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (s != 0 && sign != 0 && s != sign) convex_ = false;
    if (s != 0) sign = s;
  }
  if (sign == 0) convex_ = false;
}

bool Polygon::Crossing(float y, float& x0, float& x1) const {
  int found = 0;
  for (size_t i = 0, j = pts_.size() - 1; i < pts_.size(); j = i++) {
    Vec2 a = pts_[j], b = pts_[i];
    if ((b.y > y) == (a.y > y)) continue;
    float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    x0 = found ? std::min(x0, x) : x;
    x1 = found ? std::max(x1, x) : x;
    ++found;
  }
  return found >= 2;
}

bool Polygon::Interior(float y, float depth, float& x0, float& x1) const {
  // For a convex polygon the square of side 2·depth around a point lies inside when its four
  // corners do, and a row's left edge is largest (its right edge smallest) at the square's top or
  // bottom. Inside the polygon is deep enough for any depth at or below zero.
  if (!convex_) return false;
  depth = std::max(depth, 0.0f);
  float a0, a1, b0, b1;
  if (!Crossing(y - depth, a0, a1) || !Crossing(y + depth, b0, b1)) return false;
  x0 = std::max(a0, b0) + depth;
  x1 = std::min(a1, b1) - depth;
  return x1 > x0;
}

float Polygon::Distance(Vec2 p) const {
  size_t n = pts_.size();
  if (n == 0) return 1e9f;
  float best = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = pts_[j], b = pts_[i];
    best = std::min(best, SegmentDistance2(p, a, b));
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
      inside = !inside;
  }
  best = std::sqrt(best);
  return inside ? -best : best;
}

HalfPlane::HalfPlane(Vec2 a, Vec2 b, Box bounds) : a_(a), box_(bounds) {
  Vec2 d = b - a;
  float len = Length(d);
  // The inside is to the left walking from a to b on screen (y down): normal (d.y, -d.x).
  normal_ = len > 0 ? Vec2(d.y / len, -d.x / len) : Vec2(0, -1);
}

float HalfPlane::Distance(Vec2 p) const { return -Dot(p - a_, normal_); }

bool HalfPlane::Interior(float y, float depth, float& x0, float& x1) const {
  // Inside at depth: (x - a.x)·n.x + (y - a.y)·n.y >= depth, cut to the bounds.
  float rest = depth - (y - a_.y) * normal_.y;
  x0 = box_.x0;
  x1 = box_.x1;
  if (std::fabs(normal_.x) < 1e-6f) return rest <= 0 && x1 > x0;
  float edge = a_.x + rest / normal_.x;
  if (normal_.x > 0)
    x0 = std::max(x0, edge);
  else
    x1 = std::min(x1, edge);
  return x1 > x0;
}

Stroke::Stroke(std::vector<Vec2> points, float width)
    : pts_(std::move(points)), half_(width / 2), box_(BoxOf(pts_).Grow(width / 2)) {}

float Stroke::Distance(Vec2 p) const {
  if (pts_.empty()) return 1e9f;
  Vec2 d = p - pts_[0];
  float best = Dot(d, d);
  for (size_t i = 1; i < pts_.size(); ++i)
    best = std::min(best, SegmentDistance2(p, pts_[i - 1], pts_[i]));
  return std::sqrt(best) - half_;
}

bool Stroke::Interior(float y, float depth, float& x0, float& x1) const {
  float r = half_ - depth;
  if (pts_.size() < 2 || r <= 0) return false;
  bool any = false;
  for (size_t i = 1; i < pts_.size(); ++i) {
    float s0, s1;
    if (!CapsuleSpan(pts_[i - 1], pts_[i], r, y, s0, s1)) continue;
    if (!any) {
      x0 = s0;
      x1 = s1;
      any = true;
    } else {
      Merge(s0, s1, x0, x1);
    }
  }
  return any;
}

Arc::Arc(Vec2 centre, float radius, float start, float sweep, float width)
    : c_(centre),
      r_(radius),
      start_(sweep < 0 ? start + sweep : start),
      sweep_(std::fabs(sweep)),
      half_(width / 2) {
  a_ = c_ + Vec2(std::cos(start_), std::sin(start_)) * r_;
  b_ = c_ + Vec2(std::cos(start_ + sweep_), std::sin(start_ + sweep_)) * r_;
}

float Arc::Distance(Vec2 p) const {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  Vec2 d = p - c_;
  float rel = std::fmod(std::atan2(d.y, d.x) - start_, kTau);
  if (rel < 0) rel += kTau;
  if (rel <= sweep_) return std::fabs(Length(d) - r_) - half_;
  return std::min(Length(p - a_), Length(p - b_)) - half_;
}

Box Arc::Bounds() const {
  // The ends, and each of the four axis points the sweep passes.
  Box b{std::min(a_.x, b_.x), std::min(a_.y, b_.y), std::max(a_.x, b_.x), std::max(a_.y, b_.y)};
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  for (int k = -4; k <= 8; ++k) {
    float angle = kQuarter * static_cast<float>(k);
    if (angle < start_ || angle > start_ + sweep_) continue;
    Vec2 q = c_ + Vec2(std::cos(angle), std::sin(angle)) * r_;
    b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
  }
  return b.Grow(half_ + 0.5f);
}

float Union::Distance(Vec2 p) const { return std::min(a_.Distance(p), b_.Distance(p)); }

Box Union::Bounds() const {
  Box a = a_.Bounds(), b = b_.Bounds();
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Union::Interior(float y, float depth, float& x0, float& x1) const {
  float b0, b1;
  bool a = a_.Interior(y, depth, x0, x1);
  bool b = b_.Interior(y, depth, b0, b1);
  if (a && b) Merge(b0, b1, x0, x1);
  if (!a && b) {
    x0 = b0;
    x1 = b1;
  }
  return a || b;
}

float Intersection::Distance(Vec2 p) const { return std::max(a_.Distance(p), b_.Distance(p)); }

Box Intersection::Bounds() const {
  Box a = a_.Bounds(), b = b_.Bounds();
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Intersection::Interior(float y, float depth, float& x0, float& x1) const {
  float a0, a1, b0, b1;
  if (!a_.Interior(y, depth, a0, a1) || !b_.Interior(y, depth, b0, b1)) return false;
  x0 = std::max(a0, b0);
  x1 = std::min(a1, b1);
  return x1 > x0;
}

float Difference::Distance(Vec2 p) const { return std::max(a_.Distance(p), -b_.Distance(p)); }

float Shell::Distance(Vec2 p) const { return std::fabs(s_.Distance(p)) - half_; }

Box Moved::Bounds() const {
  Box b = s_.Bounds();
  return {b.x0 + by_.x, b.y0 + by_.y, b.x1 + by_.x, b.y1 + by_.y};
}

bool Moved::Interior(float y, float depth, float& x0, float& x1) const {
  if (!s_.Interior(y - by_.y, depth, x0, x1)) return false;
  x0 += by_.x;
  x1 += by_.x;
  return true;
}

bool Moved::Hollow(float y, float margin, float& x0, float& x1) const {
  if (!s_.Hollow(y - by_.y, margin, x0, x1)) return false;
  x0 += by_.x;
  x1 += by_.x;
  return true;
}

Rotated::Rotated(const Shape& s, float angle, Vec2 pivot)
    : s_(s), cos_(std::cos(angle)), sin_(std::sin(angle)), pivot_(pivot) {}

float Rotated::Distance(Vec2 p) const {
  Vec2 d = p - pivot_;
  // The inverse turn brings p back into the shape's own frame.
  return s_.Distance(pivot_ + Vec2(d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_));
}

Box Rotated::Bounds() const {
  Box b = s_.Bounds();
  Vec2 corners[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
  Box out{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 c : corners) {
    Vec2 d = c - pivot_;
    Vec2 q = pivot_ + Vec2(d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_);
    out.x0 = std::min(out.x0, q.x);
    out.y0 = std::min(out.y0, q.y);
    out.x1 = std::max(out.x1, q.x);
    out.y1 = std::max(out.y1, q.y);
  }
  return out;
}

}  // namespace art
