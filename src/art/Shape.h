#pragma once

#include <vector>

#include "engine/Math.h"

namespace art {

// Pixel coordinates of a picture: x to the right, y down, pixel (i, j) covers [i, i+1) × [j, j+1).
using Vec2 = engine::Vector2;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  Box Grow(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  bool Empty() const { return !(x1 > x0 && y1 > y0); }
};

// A shape is a signed distance in pixels (negative inside, zero on the edge), which the painter
// turns into anti-aliased coverage, outlines of a fixed width and soft shadows alike. Exact shapes
// give exact distances; the ellipse and the combinations are close to the edge, which is where
// coverage is decided. Combinations hold references: build them in the expression that paints.
class Shape {
 public:
  virtual ~Shape() = default;
  virtual float Distance(Vec2 p) const = 0;
  // Encloses every point at distance <= 0.
  virtual Box Bounds() const = 0;
  // Where row y lies at least `depth` inside, as [x0, x1]; false when unknown or empty. Lets the
  // painter fill the inside of large shapes without measuring every pixel.
  virtual bool Interior(float y, float depth, float& x0, float& x1) const;
  // Where row y lies at least `margin` outside, as [x0, x1], inside the bounds (the hole of a
  // ring, the cut-out of a difference); false when unknown or empty.
  virtual bool Hollow(float y, float margin, float& x0, float& x1) const;
};

// A rectangle with rounded corners (radii top-left, top-right, bottom-right, bottom-left), each
// clamped to half the shorter side.
class RoundRect final : public Shape {
 public:
  RoundRect(float x, float y, float w, float h, float radius);
  RoundRect(float x, float y, float w, float h, float tl, float tr, float br, float bl);
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return {x_, y_, x_ + w_, y_ + h_}; }
  bool Interior(float y, float depth, float& x0, float& x1) const override;

 private:
  float x_, y_, w_, h_;
  float r_[4];  // tl, tr, br, bl
};

class Circle final : public Shape {
 public:
  Circle(Vec2 centre, float radius) : c_(centre), r_(radius) {}
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return {c_.x - r_, c_.y - r_, c_.x + r_, c_.y + r_}; }
  bool Interior(float y, float depth, float& x0, float& x1) const override;

 private:
  Vec2 c_;
  float r_;
};

class Ellipse final : public Shape {
 public:
  Ellipse(Vec2 centre, float rx, float ry) : c_(centre), rx_(rx), ry_(ry) {}
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return {c_.x - rx_, c_.y - ry_, c_.x + rx_, c_.y + ry_}; }
  bool Interior(float y, float depth, float& x0, float& x1) const override;

 private:
  Vec2 c_;
  float rx_, ry_;
};

// A closed polygon, either winding; self-intersections fill by the even-odd rule.
class Polygon final : public Shape {
 public:
  explicit Polygon(std::vector<Vec2> points);
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return box_; }
  bool Interior(float y, float depth, float& x0, float& x1) const override;  // convex ones

 private:
  bool Crossing(float y, float& x0, float& x1) const;

  std::vector<Vec2> pts_;
  Box box_;
  bool convex_ = false;
};

// Everything on one side of the line through a and b: the side on the left walking from a to b
// on screen (so a to b running right keeps the part above the line). Its bounds are given, for
// the painter's sake; combine it with Intersection to cut a shape straight.
class HalfPlane final : public Shape {
 public:
  HalfPlane(Vec2 a, Vec2 b, Box bounds);
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return box_; }
  bool Interior(float y, float depth, float& x0, float& x1) const override;

 private:
  Vec2 a_;
  Vec2 normal_;
  Box box_;
};

// A line of a width with round ends through the points (one segment or a polyline).
class Stroke final : public Shape {
 public:
  Stroke(std::vector<Vec2> points, float width);
  Stroke(Vec2 a, Vec2 b, float width) : Stroke(std::vector<Vec2>{a, b}, width) {}
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return box_; }
  bool Interior(float y, float depth, float& x0, float& x1) const override;

 private:
  std::vector<Vec2> pts_;
  float half_;
  Box box_;
};

// A circular arc of a width with round ends. Angles in radians, y down: 0 points right and
// positive sweeps turn clockwise on screen.
class Arc final : public Shape {
 public:
  Arc(Vec2 centre, float radius, float start, float sweep, float width);
  float Distance(Vec2 p) const override;
  Box Bounds() const override;

 private:
  Vec2 c_;
  float r_, start_, sweep_, half_;
  Vec2 a_, b_;
};

// Combinations and moves. They keep references to their parts.
class Union final : public Shape {
 public:
  Union(const Shape& a, const Shape& b) : a_(a), b_(b) {}
  float Distance(Vec2 p) const override;
  Box Bounds() const override;
  bool Interior(float y, float depth, float& x0, float& x1) const override;

 private:
  const Shape& a_;
  const Shape& b_;
};

class Intersection final : public Shape {
 public:
  Intersection(const Shape& a, const Shape& b) : a_(a), b_(b) {}
  float Distance(Vec2 p) const override;
  Box Bounds() const override;
  bool Interior(float y, float depth, float& x0, float& x1) const override;
  bool Hollow(float y, float margin, float& x0, float& x1) const override {
    return a_.Hollow(y, margin, x0, x1) || b_.Hollow(y, margin, x0, x1);
  }

 private:
  const Shape& a_;
  const Shape& b_;
};

// `a` with `b` cut away.
class Difference final : public Shape {
 public:
  Difference(const Shape& a, const Shape& b) : a_(a), b_(b) {}
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return a_.Bounds(); }
  bool Hollow(float y, float margin, float& x0, float& x1) const override {
    return b_.Interior(y, margin, x0, x1);
  }

 private:
  const Shape& a_;
  const Shape& b_;
};

// Grown by `by` pixels (negative shrinks).
class Offset final : public Shape {
 public:
  Offset(const Shape& s, float by) : s_(s), by_(by) {}
  float Distance(Vec2 p) const override { return s_.Distance(p) - by_; }
  Box Bounds() const override { return s_.Bounds().Grow(by_ > 0 ? by_ : 0); }
  bool Interior(float y, float depth, float& x0, float& x1) const override {
    return s_.Interior(y, depth - by_, x0, x1);
  }
  bool Hollow(float y, float margin, float& x0, float& x1) const override {
    return s_.Hollow(y, margin + by_, x0, x1);
  }

 private:
  const Shape& s_;
  float by_;
};

// The band of `width` pixels centred on the edge of `s`: a ring of a circle, a frame of a box.
class Shell final : public Shape {
 public:
  Shell(const Shape& s, float width) : s_(s), half_(width / 2) {}
  float Distance(Vec2 p) const override;
  Box Bounds() const override { return s_.Bounds().Grow(half_); }
  bool Hollow(float y, float margin, float& x0, float& x1) const override {
    return s_.Interior(y, half_ + margin, x0, x1);
  }

 private:
  const Shape& s_;
  float half_;
};

class Moved final : public Shape {
 public:
  Moved(const Shape& s, Vec2 by) : s_(s), by_(by) {}
  float Distance(Vec2 p) const override { return s_.Distance(p - by_); }
  Box Bounds() const override;
  bool Interior(float y, float depth, float& x0, float& x1) const override;
  bool Hollow(float y, float margin, float& x0, float& x1) const override;

 private:
  const Shape& s_;
  Vec2 by_;
};

// Turned by `angle` radians (clockwise on screen) about `pivot`.
class Rotated final : public Shape {
 public:
  Rotated(const Shape& s, float angle, Vec2 pivot);
  float Distance(Vec2 p) const override;
  Box Bounds() const override;

 private:
  const Shape& s_;
  float cos_, sin_;
  Vec2 pivot_;
};

}  // namespace art
