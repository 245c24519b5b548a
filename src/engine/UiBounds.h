#pragma once

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject;

// The hit test's cached bounds of UI trees. For the top of a tree (a root canvas) it answers
// whether a tap could land on any of its graphics at all: the box it keeps holds every rectangle
// the hit test could work out in that tree, active or not, clipped or not, so a tap outside it
// needs no walk. Each element keeps the box of its own subtree and works it out again only when
// it, or something below it, was marked stale (a placing value or a scale changed, a child was
// added, moved away or destroyed) or its parent's size changed. Asked by the input step's
// raycasts; it changes nothing the game sees.
class UiBounds {
 public:
  // False only when no rectangle of the tree under `root` can hold `point` (canvas units). A root
  // placed inside a UI parent takes its rectangle from above and is not cached: always true.
  static bool MayHold(const GameObject& root, Vector2 point);

 private:
  using Box = RectTransform::Box;
  struct Parts {
    Box inParent;  // chained rectangles, in the parent's rectangle space
    Box loose;     // rectangles placed on their own, in canvas units
  };
  static Parts Of(const GameObject& node, Vector2 parentSize, bool chained);
};

}  // namespace engine
