#pragma once

#include "art/Rgba.h"
#include "art/Shape.h"

namespace art {

// What a shape is filled with: one colour, a linear gradient between two points or a radial one
// from a centre out to a radius (colours beyond the ends hold the end colour). A colour converts
// to a solid paint, so fills read `Fill(shape, palette::kCream)`. Stops blend with premultiplied
// alpha, so a fade to a transparent end does not darken on the way.
struct Paint {
  enum class Kind { Solid, Linear, Radial };

  Kind kind = Kind::Solid;
  Rgba from{};
  Rgba to{};
  Vec2 p0{};
  Vec2 p1{};       // Linear: the end point; Radial: p1.x is the radius
  float mid = -1;  // where `middle` sits along the gradient; below 0: no middle stop
  Rgba middle{};

  Paint() = default;
  Paint(Rgba colour) : from(colour), to(colour) {}  // NOLINT: colours are paints

  static Paint Linear(Vec2 a, Rgba ca, Vec2 b, Rgba cb) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = a;
    p.p1 = b;
    p.from = ca;
    p.to = cb;
    return p;
  }
  // Top-to-bottom gradient over [y0, y1].
  static Paint Vertical(float y0, Rgba top, float y1, Rgba bottom) {
    return Linear({0, y0}, top, {0, y1}, bottom);
  }
  static Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    p.p1 = {radius, 0};
    p.from = inner;
    p.to = outer;
    return p;
  }
  // Adds a stop in the middle of the gradient.
  Paint WithMiddle(Rgba colour) const {
    Paint p = *this;
    p.mid = 0.5f;
    p.middle = colour;
    return p;
  }

  bool solid() const { return kind == Kind::Solid; }
  Rgba At(Vec2 p) const;
};

}  // namespace art
