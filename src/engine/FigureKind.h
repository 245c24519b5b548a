#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Tags the object of a SkeletonAnimation with the figure it shows, for the draw list. Optional:
// without it the draw list reads the kind and skin from the clip name the game plays
// ("3_visitor_gait_sad" is visitor skin 2, "1_star_spa_swim" star skin 0, "5_employee_stay"
// employee skin 4, who works on floor 4), and a name it cannot read draws a visitor in the
// skeleton's `skin`. Data only; no hooks.
class FigureKind : public Component {
 public:
  enum class Kind { Visitor, Star, Employee };
  static constexpr Vector2 kDefaultSize{0.9f, 1.45f};

  Kind kind = Kind::Visitor;
  // Employees wear their floor's accent colour; below 0 the floor follows the skin.
  int floor = -1;
  // The figure's box in world units, before the transform's scale; the feet stand at the
  // object's position, at the bottom centre of the box.
  Vector2 size = kDefaultSize;
};

}  // namespace engine
