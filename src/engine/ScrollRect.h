#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

// A scroll view: moves its content rectangle behind a viewport (its own rectangle unless set),
// never past the content's edges. The input step calls ScrollBy while a finger drags on it; game
// code sets the normalized position. Disabling the component stops the player's scrolling only.
// Normalized positions run 0..1 on each axis: 0 shows the content's left or bottom edge, 1 its
// right or top edge. No per-frame hooks.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Event<Vector2> onValueChanged;

  // An axis on which the content fits inside the viewport reads 0.
  Vector2 normalizedPosition() const;
  // Clamped to 0..1; notifies when the content moves.
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  // Drags the content by `delta` canvas units on the allowed axes, stopping at its edges; returns
  // how far it moved. Nothing moves while the component is disabled or its object inactive.
  Vector2 ScrollBy(Vector2 delta);

 private:
  struct Geometry {
    Rect view, content;
    Vector2 hidden;       // how much of the content does not fit, per axis (0 or more)
    Vector2 parentScale;  // canvas units per local unit of the content's parent
  };
  bool Measure(Geometry& g) const;
  // Moves the content so that its lower left corner lands on `corner` (canvas units).
  Vector2 MoveContentTo(const Geometry& g, Vector2 corner);
};

}  // namespace engine
