#pragma once

#include <array>
#include <cstdint>

#include "engine/PixelRect.h"

namespace web {

using engine::PixelRect;

// One drawing call on the page's canvas, as the renderer hands it over (web/PageCalls.h): every
// field that decides its pixels, so that two equal ops paint the same pixels on the same canvas,
// and the pixels it can touch and the ones it surely covers, so that the renderer can skip what
// did not change since the last frame and what later ops hide.
struct CanvasOp {
  enum class Kind : uint8_t {
    Image,     // part `source` of `image` onto the unit square under `transform`
    Box,       // the unit square filled with `rgba`
    ImageFan,  // as Image, limited to the polygon `fan`
    BoxFan,    // the polygon `fan` filled with `rgba`
  };
  static constexpr int kMaxFanPoints = 8;

  Kind kind = Kind::Box;
  bool smooth = false;
  uint8_t fanPoints = 0;
  int image = 0;
  std::array<float, 4> source{};  // x, y, width, height in the image's pixels
  std::array<float, 6> transform{};
  float alpha = 1;
  uint32_t rgba = 0;
  std::array<float, 2 * kMaxFanPoints> fan{};  // x, y pairs in the unit square
  PixelRect clip;

  // Derived from the fields above (and the image's pixels): where the op may paint, within its
  // clip, and a part of that it paints fully opaque (empty when none is known).
  PixelRect bounds;
  PixelRect opaque;
  uint64_t hash = 0;  // of the drawing fields, for a quick unequal

  // Equal ops paint the same pixels; the derived fields follow from the others.
  bool SameAs(const CanvasOp& o) const {
    return hash == o.hash && kind == o.kind && smooth == o.smooth && fanPoints == o.fanPoints &&
           image == o.image && source == o.source && transform == o.transform && alpha == o.alpha &&
           rgba == o.rgba && fan == o.fan && clip == o.clip;
  }
};

}  // namespace web
