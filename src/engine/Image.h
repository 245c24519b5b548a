#pragma once

#include <string>
#include <utility>

#include "engine/Graphic.h"

namespace engine {

// A picture widget: a sprite by id, tinted by its colour, optionally filled part-way (progress
// bars, radial timers). Data for the draw list; no per-frame hooks.
class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  std::string sprite;  // empty: a plain rectangle of its colour
  FillMethod fillMethod = FillMethod::None;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
  // 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360 only
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; NaN is ignored

  void SetSprite(std::string id) { sprite = std::move(id); }
  // Sizes the rectangle to the sprite's native pixels. False (a logged line, size unchanged) when
  // there is no sprite or the table does not know it.
  bool SetNativeSize(const SpriteSizes& sizes);

  // The rectangle the sprite is drawn into, inside `rect`: with preserveAspect and a known sprite
  // size, the largest centred rectangle of the sprite's aspect.
  Rect DrawRect(Rect rect, const SpriteSizes* sizes = nullptr) const;
  // The part of `drawRect` a horizontal or vertical fill shows; all of it for the other methods.
  Rect FilledRect(Rect drawRect) const;
  // The arc a radial fill shows: start angle and sweep in degrees, counter-clockwise from +x (a
  // negative sweep runs clockwise). A full circle without a fill.
  struct Arc {
    float startDegrees = 0;
    float sweepDegrees = 360;
  };
  Arc FilledArc() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
