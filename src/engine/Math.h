/*
 * Vectors, colours, rectangles and a few float helpers, all small values passed by copy with no
 * shared state. The vectors' compound operators, distances, steps and blends are built from their
 * plain operators and Magnitude, so a change there reaches them too. Blending holds its factor
 * within 0 to 1, and the MoveTowards functions end by returning the target itself, so a caller can
 * test for arrival with ==.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

// Plain value types of the engine. Single precision, as the game's arithmetic is.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Exact comparison of each member, without tolerance: 0 equals -0, and a NaN equals nothing,
  // itself included.
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v)
      : x(v.x), y(v.y), z(0) {}  // NOLINT: widening like the engine it mirrors

  constexpr Vector2 xy() const { return {x, y}; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // Moves `current` toward `target` by at most `maxDelta`, landing exactly on the target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // The zero test matters when maxDelta is negative: without it, equal points would reach the
    // division by dist and give NaN. From (0, 0, 0) toward (3, 4, 0) by 1, dist is 5 and the
    // result is about (0.6, 0.8, 0).
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    // Held to the range, so t = 1.5 gives the same point as t = 1 and the result does not run on
    // past b.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};

// Colour channels from 0 to 1.
struct Color {
  // A default colour is opaque white, not transparent black.
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(Color x, Color y) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// An axis-aligned rectangle: x, y is the lower left corner (y up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vector2 p) const {
    // All four edges count as inside, so a point on the edge shared by two touching rectangles is
    // in both. A negative width or height contains nothing.
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend constexpr bool operator==(Rect a, Rect b) = default;
};

namespace math {
inline constexpr float kDeg2Rad = 0.017453292519943295f;
// The float's bits (a zero's sign and a NaN's payload too), for caches that must tell them apart.
// Through memcpy: the web toolchain's library has no std::bit_cast.
inline uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Needs lo <= hi. A NaN fails both comparisons and comes back as NaN, so code that needs a number
// must test for it first.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning target, rather than adding a last step, ends exactly on it: 2 toward 10 by 3 gives
  // 5, then 8, then 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace math

}  // namespace engine
