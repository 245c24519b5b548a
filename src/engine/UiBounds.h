#pragma once

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject;

// The hit test's cached bounds of UI subtrees: for an element, boxes that hold every rectangle
// the hit test could work out in its subtree (active or not, clipped or not), so a tap outside
// them needs no walk there. Each element keeps its boxes and works them out again only when it,
// or something below it, was marked stale (a placing value or a scale changed, a child was added,
// moved away or destroyed) or its parent's size changed. Asked by the input step's raycasts; it
// changes nothing the game sees.
class UiBounds {
 public:
  using Box = RectTransform::Box;
  struct Parts {
    // The element's own and its chained descendants' rectangles in its parent's rectangle space
    // (canvas units when the parent has no rectangle).
    Box inParent;
    // The descendants placed on their own (under an object without a rectangle), in canvas
    // units.
    Box loose;
  };

  // The boxes of `node`'s subtree. `chained`: the parent has a rectangle, of size `parentSize`.
  // For an object without a rectangle only `loose` holds anything.
  static Parts Of(const GameObject& node, Vector2 parentSize, bool chained);
  // Whether a rectangle inside `b` could hold `point`: the hit test's Rect::Contains compares with
  // x + width, which may round a little past the far corner, so a margin far wider than that.
  static bool MayHold(const Box& b, Vector2 point);
  static bool IsEmpty(const Box& b) { return b.x0 > b.x1 || b.y0 > b.y1; }
  static bool IsFinite(const Box& b);
};

}  // namespace engine
