#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, shown by a fill and a handle whose anchors it moves. The
// input step calls DragTo while a finger drags on it; game code sets the value directly.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // anchored at the value

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  Direction direction() const { return direction_; }
  // Changing the range or the rounding re-clamps the value, notifying when it moves.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  void SetDirection(Direction d);

  float value() const { return value_; }
  // Clamped to the range and, with wholeNumbers, rounded (halves to even). NaN is ignored.
  // Notifies the listeners when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue; 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  // Sets the value from a canvas point along the slider's own rectangle when it takes input;
  // returns whether it did.
  bool DragTo(Vector2 canvasPoint);

  void Awake() override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
