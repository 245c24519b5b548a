#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "web/CanvasPixels.h"

namespace {

using web::CanvasPixels;
using web::PixelRect;

// Each channel times the tint's, rounded down as the desktop's colour modulation does, alpha as
// it was; the untinted path only reorders the bytes.
TEST(CanvasPixelsTest, TintsEachChannelAndKeepsAlpha) {
  const uint32_t argb[] = {0xff102030, 0x80ffffff, 0x00000000, 0x7f01fe80};
  struct Case {
    uint32_t tint;
    std::vector<uint8_t> rgba;
  };
  const Case cases[] = {
      {0xffffff,
       {0x10, 0x20, 0x30, 0xff, 0xff, 0xff, 0xff, 0x80, 0, 0, 0, 0, 0x01, 0xfe, 0x80, 0x7f}},
      {0x000000, {0, 0, 0, 0xff, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x7f}},
      {0x80ff40,
       {0x08, 0x20, 0x0c, 0xff, 0x80, 0xff, 0x40, 0x80, 0, 0, 0, 0, 0x00, 0xfe, 0x20, 0x7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tint);
    std::vector<uint8_t> rgba;
    CanvasPixels::Convert(argb, 4, 1, c.tint, rgba);
    EXPECT_EQ(rgba, c.rgba);
  }
}

TEST(CanvasPixelsTest, TheOpaqueCoreLeavesRoundedCornersAndEdgesOut) {
  // A 40 x 20 panel: see-through corners, a soft one-pixel edge, opaque inside.
  const int w = 40, h = 20;
  std::vector<uint32_t> panel(w * h, 0xff336699);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      bool corner = (x < 4 || x >= w - 4) && (y < 4 || y >= h - 4);
      if (edge || corner) panel[y * w + x] = 0x80336699;
    }
  // The full-width rows between the corners; the rows beside the corners are too narrow.
  EXPECT_EQ(CanvasPixels::OpaqueCore(panel.data(), w, h), (PixelRect{1, 4, w - 1, h - 4}));

  std::vector<uint32_t> ring = panel;
  ring[(h / 2) * w + w / 2] = 0x00000000;
  EXPECT_TRUE(CanvasPixels::OpaqueCore(ring.data(), w, h).empty());
  EXPECT_TRUE(CanvasPixels::OpaqueCore(panel.data(), 4, 4).empty());  // too small to hide much
}

}  // namespace
