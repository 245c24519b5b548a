#pragma once

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject;

// The hit test's cached bounds of UI trees: for every element, a box that holds every rectangle
// the hit test could work out in its subtree (active or not, clipped or not), so a tap outside it
// needs no walk there. Each element works its box out again only when it, or something below it,
// was marked stale (a placing value or a scale changed, a child was added, moved away or
// destroyed) or its parent's size changed. Asked by the input step's raycasts; it changes nothing
// the game sees.
class UiBounds {
 public:
  using Box = RectTransform::Box;

  // Brings the boxes of the tree under `root` (the top of a UI tree) up to date. False when the
  // tree is not cached: a root placed inside a UI parent takes its rectangle from above, and then
  // no box of the tree may be used.
  static bool Refresh(const GameObject& root);
  // After a Refresh that said true: the box of the element's own and chained descendants'
  // rectangles in its parent's rectangle space (canvas units for the top of a tree or an element
  // under an object without a rectangle), and the box, in canvas units, of the descendants
  // placed on their own (under an object without a rectangle).
  static const Box& InParent(const RectTransform& rt) { return rt.boundsInParent_; }
  static const Box& Loose(const RectTransform& rt) { return rt.boundsLoose_; }
  // Whether a rectangle inside `b` could hold `point`: the hit test's Rect::Contains compares with
  // x + width, which may round a little past the far corner, so a margin far wider than that.
  static bool MayHold(const Box& b, Vector2 point);
  // Refresh, then whether any rectangle of the tree could hold `point` (canvas units); true for a
  // tree that is not cached.
  static bool MayHold(const GameObject& root, Vector2 point);

 private:
  struct Parts {
    Box inParent;  // chained rectangles, in the parent's rectangle space
    Box loose;     // rectangles placed on their own, in canvas units
  };
  static Parts Of(const GameObject& node, Vector2 parentSize, bool chained);
};

}  // namespace engine
