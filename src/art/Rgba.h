#pragma once

#include <cstdint>

namespace art {

// A colour of the art kit: channels 0..1, straight alpha. Painting works on these and turns them
// into 8-bit words only when a picture is finished, so gradients and soft edges do not band.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;

  friend constexpr bool operator==(Rgba x, Rgba y) = default;
};

// 0xRRGGBB, as colours are written in the palette.
constexpr Rgba Hex(uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}

constexpr Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

constexpr Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// One shade darker, as outlines are drawn: the blue channel drops faster than the red so shades
// stay warm instead of turning grey, and the result never reaches black.
constexpr Rgba Darker(Rgba c, float amount = 0.22f) {
  float kr = 1 - amount * 0.9f, kg = 1 - amount * 1.05f, kb = 1 - amount * 1.3f;
  if (kb < 0.1f) kb = 0.1f;
  if (kg < 0.1f) kg = 0.1f;
  return {c.r * kr + 0.02f, c.g * kg + 0.012f, c.b * kb + 0.008f, c.a};
}

constexpr Rgba Lighter(Rgba c, float amount = 0.2f) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

// Perceived brightness, 0..1 (Rec. 709 weights on the stored values).
constexpr float Luma(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace art
