/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Changes to
 * the value, range or rounding meet in Set, which constrains and stores the value, moves the
 * anchors and only then notifies, so listeners see finished state. A drag becomes a 0 to 1
 * position and takes the same path.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

float Slider::Constrain(float v) const {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = math::Clamp(v, lo, hi);
  if (whole_) {
    // From 0.5 to 3.7 the whole bounds are 1 and 3, so 3.7 rounds to 4 and is pulled back to 3.
    float wholeLo = std::ceil(lo), wholeHi = std::floor(hi);
    // A range without a whole number in it keeps the plain clamped value.
    if (wholeLo <= wholeHi) v = math::Clamp(std::nearbyint(v), wholeLo, wholeHi);
  }
  return v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  float next = Constrain(v);
  bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  if (std::isnan(v)) return;
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) return;
  max_ = v;
  // Needed even when the value stays: 5 sits at 0.5 of 0 to 10 but at 0.25 of 0 to 20.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Avoids 0 / 0. Swapped bounds still work, as the signs cancel.
  if (min_ == max_) return 0;
  return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(min_ + (max_ - min_) * math::Clamp01(t));
}

bool Slider::DragTo(Vector2 canvasPoint) {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt || !IsInteractable()) return false;
  Rect r = rt->CanvasRect();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  float extent = horizontal ? r.width : r.height;
  if (!(extent > 0)) return false;
  float t = horizontal ? (canvasPoint.x - r.x) / extent : (canvasPoint.y - r.y) / extent;
  // Measured from the low x or y edge, so reversed directions mirror it: 0.25 becomes 0.75.
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
  return true;
}

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  auto setAxis = [&](Vector2 v, float x) {
    (horizontal ? v.x : v.y) = x;
    return v;
  };
  if (RectTransform* fill = fillRect.Get()) {
    // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    fill->SetAnchorMin(setAxis(fill->anchorMin(), reversed ? 1 - t : 0));
    fill->SetAnchorMax(setAxis(fill->anchorMax(), reversed ? 1 : t));
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    handle->SetAnchorMin(setAxis(handle->anchorMin(), at));
    handle->SetAnchorMax(setAxis(handle->anchorMax(), at));
  }
}

}  // namespace engine
