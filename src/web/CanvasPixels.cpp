/*
 * Reorders the art kit's 0xAARRGGBB words into canvas bytes, tinting colour but never alpha, and
 * finds a picture's opaque middle by scanning rows outwards from the centre column; neither step
 * keeps state between calls.
 */
#include "web/CanvasPixels.h"

#include <algorithm>
#include <cstring>

#include "art/OpaqueCore.h"

namespace web {

void CanvasPixels::Convert(const uint32_t* argb, int width, int height, uint32_t tint,
                           uint8_t* out) {
  size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  if ((tint & 0xffffff) == 0xffffff) {
    // Untinted, the common case: only the channels' order changes.
    for (size_t i = 0; i < n; ++i) {
      uint32_t p = argb[i];
      uint32_t q = (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
      std::memcpy(out + 4 * i, &q, 4);  // little-endian: R, G, B, A in memory
    }
    return;
  }
  // A table per channel saves dividing for each pixel. The quotient is cut: value 128 under tint
  // 128 gives 16384 / 255 = 64. Tint 255 returns the value itself, so the branch above gives the
  // same bytes.
  uint8_t scale[3][256];
  for (int c = 0; c < 3; ++c) {
    unsigned t = tint >> (16 - 8 * c) & 0xff;
    for (unsigned v = 0; v < 256; ++v) scale[c][v] = static_cast<uint8_t>(v * t / 255);
  }
  for (size_t i = 0; i < n; ++i) {
    uint32_t p = argb[i];
    out[4 * i + 0] = scale[0][p >> 16 & 0xff];
    out[4 * i + 1] = scale[1][p >> 8 & 0xff];
    out[4 * i + 2] = scale[2][p & 0xff];
    out[4 * i + 3] = static_cast<uint8_t>(p >> 24);
  }
}

PixelRect CanvasPixels::OpaqueCore(const uint32_t* argb, int w, int h) {
  int cx = w / 2;
  auto opaque = [&](int x, int y) {
    return (argb[static_cast<size_t>(y) * static_cast<size_t>(w) + x] >> 24) == 0xff;
  };
  auto run = [&](int y, int& l, int& r) {
    if (!opaque(cx, y)) return false;
    l = cx;
    r = cx;
    while (l > 0 && opaque(l - 1, y)) --l;
    while (r + 1 < w && opaque(r + 1, y)) ++r;
    return true;
  };
  art::CoreBounds core = art::OpaqueCoreFromRuns(w, h, run);
  if (core.empty()) return {};
  // The core's right and bottom are inclusive; PixelRect ends are exclusive, hence the added ones.
  return {core.left, core.top, core.right + 1, core.bottom + 1};
}

}  // namespace web
