#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent), offsets from them and a pivot. Canvas units are reference pixels with
// y up; the root of a UI tree (a Canvas) is a rectangle of its sizeDelta with its lower left corner
// at (0, 0).
//
// The five placing values are behind setters: a change marks the hit test's cached bounds of the
// UI tree above it for recomputing (UiBounds).
class RectTransform : public Transform {
 public:
  RectTransform() : Transform(true) {}

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  // The pivot's offset from the anchor reference point.
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  // The size beyond the anchors' span.
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 pivot() const { return pivot_; }
  void SetAnchorMin(Vector2 v) { Put(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { Put(anchorMax_, v); }
  void SetAnchors(Vector2 v) {
    Put(anchorMin_, v);
    Put(anchorMax_, v);
  }
  void SetAnchoredPosition(Vector2 v) { Put(anchoredPosition_, v); }
  void SetSizeDelta(Vector2 v) { Put(sizeDelta_, v); }
  void SetPivot(Vector2 v) { Put(pivot_, v); }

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

  // A box by its corners (x0 <= x1 and y0 <= y1 unless it holds nothing), for UiBounds' cache.
  struct Box {
    float x0, y0, x1, y1;
  };

 private:
  friend class UiBounds;

  const RectTransform* ParentRect() const;
  // Stores a placing value; a different one (bit for bit) marks the cached bounds stale.
  void Put(Vector2& field, Vector2 v) {
    if (math::FloatBits(field.x) == math::FloatBits(v.x) &&
        math::FloatBits(field.y) == math::FloatBits(v.y))
      return;
    field = v;
    BoundsChanged();
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};

  // UiBounds' cache for this element (valid while the object is not marked stale): the box of
  // its own and its chained descendants' rectangles in its parent's rectangle space, the box of
  // the descendants placed on their own (under an object without a rectangle) in canvas units,
  // and the parent size the first was worked out for.
  mutable Box boundsInParent_{};
  mutable Box boundsLoose_{};
  mutable Vector2 boundsParentSize_{};
};

}  // namespace engine
