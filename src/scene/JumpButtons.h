#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace scene {

// Puts each advertised level-jump button on the locked floor it opens, over that floor's lock
// pill, so that it never covers a queue, a place or a "+" button of the floors in play. The
// economy loop shows and hides the buttons; this moves a shown one, once per frame after the
// updates, onto the label canvas of the floor its decade opens (of the floors opening at that
// level and still locked, the one in the house on screen first, then the lowest), and leaves it
// where it is when no floor is left to open.
class JumpButtons : public engine::Component {
 public:
  // The button's size on a floor's label canvas, in canvas units (a hundred per world unit).
  static constexpr engine::Vector2 kSize{260, 76};

  void LateUpdate() override;

  // The floor a button of decade `index` opens, or -1.
  static int FloorFor(int index);
};

}  // namespace scene
