/*
 * Scrolls by comparing the content and viewport rectangles in canvas units and shifting the
 * content's anchored position. Every operation measures afresh, so no scroll position is stored;
 * both the setters and dragging compute a target lower left corner and hand it to MoveContentTo,
 * which also notifies listeners.
 */
#include "engine/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

bool ScrollRect::Measure(Geometry& g) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewport ? viewport.Get() : gameObject().rectTransform();
  if (!c || !v) return false;
  g.view = v->CanvasRect();
  g.content = c->CanvasRect();
  g.hidden = {std::fmax(0.0f, g.content.width - g.view.width),
              std::fmax(0.0f, g.content.height - g.view.height)};
  GameObject* parent = c->gameObject().parent();
  Vector3 s = parent ? parent->transform().lossyScale() : Vector3{1, 1, 1};
  g.parentScale = {s.x, s.y};
  // A zero scale is refused because MoveContentTo divides by it.
  return g.parentScale.x != 0 && g.parentScale.y != 0;
}

// Needs a successful Measure first, for a live content and non-zero scales. The shift is converted
// to the parent's units: 30 canvas units under a parent scale of 2 add 15.
Vector2 ScrollRect::MoveContentTo(const Geometry& g, Vector2 corner) {
  Vector2 moved = corner - Vector2{g.content.x, g.content.y};
  if (moved == Vector2{0, 0}) return moved;
  RectTransform& c = *content.Get();
  c.SetAnchoredPosition(c.anchoredPosition() +
                        Vector2{moved.x / g.parentScale.x, moved.y / g.parentScale.y});
  onValueChanged.Invoke(normalizedPosition());
  return moved;
}

Vector2 ScrollRect::normalizedPosition() const {
  Geometry g;
  if (!Measure(g)) return {0, 0};
  auto axis = [](float viewMin, float contentMin, float hidden) {
    return hidden > 0 ? math::Clamp01((viewMin - contentMin) / hidden) : 0.0f;
  };
  return {axis(g.view.x, g.content.x, g.hidden.x), axis(g.view.y, g.content.y, g.hidden.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  Geometry g;
  if (!Measure(g) || std::isnan(position.x) || std::isnan(position.y)) return;
  Vector2 corner{g.content.x, g.content.y};
  // With view.x 0 and 200 hidden, position 0.25 puts the corner at -50, which reads back as 50 /
  // 200.
  if (g.hidden.x > 0) corner.x = g.view.x - math::Clamp01(position.x) * g.hidden.x;
  if (g.hidden.y > 0) corner.y = g.view.y - math::Clamp01(position.y) * g.hidden.y;
  MoveContentTo(g, corner);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

Vector2 ScrollRect::ScrollBy(Vector2 delta) {
  Geometry g;
  if (!isActiveAndEnabled() || !Measure(g) || std::isnan(delta.x) || std::isnan(delta.y))
    return {0, 0};
  Vector2 corner{g.content.x, g.content.y};
  // The corner stays within [view - hidden, view]: with view.x 0, 200 hidden and the corner at
  // -180, a delta of -50 stops at -200 and returns -20.
  if (horizontal && g.hidden.x > 0)
    corner.x = math::Clamp(corner.x + delta.x, g.view.x - g.hidden.x, g.view.x);
  if (vertical && g.hidden.y > 0)
    corner.y = math::Clamp(corner.y + delta.y, g.view.y - g.hidden.y, g.view.y);
  return MoveContentTo(g, corner);
}

}  // namespace engine
