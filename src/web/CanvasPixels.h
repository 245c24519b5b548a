#pragma once

#include <cstdint>
#include <vector>

#include "web/CanvasOp.h"

namespace web {

// The art kit's pictures as the page's canvas takes them, made alike on the page's thread and in
// the painter worker (web/painter/), so a picture is the same byte for byte wherever it was
// painted: straight-alpha RGBA rows, tinted as the desktop's colour modulation tints (each
// channel times the tint's), and the part of it known to be fully opaque.
struct CanvasPixels {
  // `argb`: width × height straight-alpha 0xAARRGGBB words; `tint`: 0xRRGGBB; `rgba`: room for
  // width × height × 4 bytes.
  static void Convert(const uint32_t* argb, int width, int height, uint32_t tint, uint8_t* rgba);
  static void Convert(const uint32_t* argb, int width, int height, uint32_t tint,
                      std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Convert(argb, width, height, tint, rgba.data());
  }
  // A large rectangle of fully opaque pixels around the picture's middle, as the desktop's drawer
  // finds it; empty when the middle is not opaque. Grown row by row from the middle row while the
  // rows keep most of its opaque width, so rounded corners and soft shadows stay outside.
  static PixelRect OpaqueCore(const uint32_t* argb, int width, int height);
};

}  // namespace web
