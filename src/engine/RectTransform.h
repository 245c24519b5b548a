#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent), offsets from them and a pivot. Canvas units are reference pixels with
// y up; the root of a UI tree (a Canvas) is a rectangle of its sizeDelta with its lower left corner
// at (0, 0).
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{};   // the pivot's offset from the anchor reference point
  Vector2 sizeDelta{100, 100};  // size beyond the anchors' span
  Vector2 pivot{0.5f, 0.5f};

  // Offsets of the lower left and upper right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Stretches to fill the parent, with the given insets.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Fixed size around a point of the parent given in anchor fractions.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {}, Vector2 pivotAt = {0.5f, 0.5f});

  // The rectangle in the parent's rectangle coordinates, before this element's scale.
  Rect RectInParent() const;
  // The size of this rectangle, before scale.
  Vector2 size() const;
  void SetSize(Vector2 size);  // changes sizeDelta so that the rectangle has this size
  // The rectangle in canvas units, with every scale on the way applied about the pivots.
  Rect CanvasRect() const;
  // A point of this element's rectangle space (origin at the lower left corner, unscaled) in canvas
  // units.
  Vector2 ToCanvas(Vector2 local) const;
  bool ContainsCanvasPoint(Vector2 p) const { return CanvasRect().Contains(p); }

  // The two steps the above are made of, for walks that go down a tree and keep each node's
  // rectangle: the rectangle of `rt` in a parent of size `parentSize`, and a point of its rectangle
  // space (its rectangle in the parent being `r`) in the parent's rectangle space.
  static Rect ChildRect(const RectTransform& rt, Vector2 parentSize);
  static Vector2 StepToParent(const RectTransform& rt, const Rect& r, Vector2 local);

 private:
  const RectTransform* ParentRect() const;
};

}  // namespace engine
