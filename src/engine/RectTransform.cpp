#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

const RectTransform* RectTransform::ParentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->rectTransform() : nullptr;
}

Rect RectTransform::RectInParent() const {
  const RectTransform* parent = ParentRect();
  if (!parent) {
    return {anchoredPosition.x, anchoredPosition.y, sizeDelta.x, sizeDelta.y};
  }
  Vector2 ps = parent->size();
  float minX = ps.x * anchorMin.x, maxX = ps.x * anchorMax.x;
  float minY = ps.y * anchorMin.y, maxY = ps.y * anchorMax.y;
  float w = maxX - minX + sizeDelta.x, h = maxY - minY + sizeDelta.y;
  float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

Vector2 RectTransform::size() const {
  Rect r = RectInParent();
  return {r.width, r.height};
}

void RectTransform::SetSize(Vector2 s) {
  Vector2 span{0, 0};
  if (const RectTransform* parent = ParentRect()) {
    Vector2 ps = parent->size();
    span = {ps.x * (anchorMax.x - anchorMin.x), ps.y * (anchorMax.y - anchorMin.y)};
  }
  sizeDelta = {s.x - span.x, s.y - span.y};
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
          anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 max = offsetMax();
  sizeDelta = {max.x - v.x, max.y - v.y};
  anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  sizeDelta = {v.x - min.x, v.y - min.y};
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotAt) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  sizeDelta = size;
  anchoredPosition = position;
}

Vector2 RectTransform::ToCanvas(Vector2 local) const {
  Rect r = RectInParent();
  // Scale about the pivot, inside the parent's rectangle space.
  Vector2 pivotPoint{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  Vector3 s = localScale();
  Vector2 inParent{pivotPoint.x + (r.x + local.x - pivotPoint.x) * s.x,
                   pivotPoint.y + (r.y + local.y - pivotPoint.y) * s.y};
  const RectTransform* parent = ParentRect();
  return parent ? parent->ToCanvas(inParent) : inParent;
}

Rect RectTransform::CanvasRect() const {
  Vector2 s = size();
  Vector2 a = ToCanvas({0, 0}), b = ToCanvas(s);
  float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
  float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
