/*
 * Turns anchors, offsets, size and pivot into rectangles and canvas points, and back again for the
 * setters. ChildRect places one element in its parent and StepToParent carries a point one level
 * up; Chain strings both together over the whole line of ancestors. Nothing worked out is kept
 * here, so each query walks the tree again. The setters write through Put, which marks cached
 * bounds stale.
 */
#include "engine/RectTransform.h"

#include <vector>

#include "engine/GameObject.h"

namespace engine {

const RectTransform* RectTransform::ParentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->rectTransform() : nullptr;
}

// Along x, in a parent 200 wide with anchors 0 and 1, sizeDelta -20, pivot 0.5 and position 5: the
// width is 180, the pivot lies at 105 and the left edge at 15.
Rect RectTransform::ChildRect(const RectTransform& rt, Vector2 ps) {
  float minX = ps.x * rt.anchorMin_.x, maxX = ps.x * rt.anchorMax_.x;
  float minY = ps.y * rt.anchorMin_.y, maxY = ps.y * rt.anchorMax_.y;
  float w = maxX - minX + rt.sizeDelta_.x, h = maxY - minY + rt.sizeDelta_.y;
  float pivotX = minX + (maxX - minX) * rt.pivot_.x + rt.anchoredPosition_.x;
  float pivotY = minY + (maxY - minY) * rt.pivot_.y + rt.anchoredPosition_.y;
  return {pivotX - w * rt.pivot_.x, pivotY - h * rt.pivot_.y, w, h};
}

Vector2 RectTransform::StepToParent(const RectTransform& rt, const Rect& r, Vector2 local) {
  // Scale about the pivot, inside the parent's rectangle space.
  Vector2 pivotPoint{r.x + r.width * rt.pivot_.x, r.y + r.height * rt.pivot_.y};
  Vector3 s = rt.localScale();
  return {pivotPoint.x + (r.x + local.x - pivotPoint.x) * s.x,
          pivotPoint.y + (r.y + local.y - pivotPoint.y) * s.y};
}

namespace {

// The chain from a rectangle up to the top of its UI tree, with each one's rectangle in its
// parent worked out from the top down: one pass, where asking each for its rectangle would ask
// its parent again and again.
class Chain {
 public:
  // Items run from the element (front) to the top (back). The walk ends at the first parent
  // without a rectangle, and the list always holds the element itself.
  explicit Chain(const RectTransform& rt) {
    for (const RectTransform* t = &rt; t;) {
      items_.push_back({t, {}});
      GameObject* p = t->gameObject().parent();
      t = p ? p->rectTransform() : nullptr;
    }
    Item& top = items_.back();
    top.r = {top.rt->anchoredPosition().x, top.rt->anchoredPosition().y, top.rt->sizeDelta().x,
             top.rt->sizeDelta().y};
    // Starts just below the top, whose rectangle is already set, because each child needs its
    // parent's finished size.
    for (size_t i = items_.size() - 1; i-- > 0;)
      items_[i].r =
          RectTransform::ChildRect(*items_[i].rt, {items_[i + 1].r.width, items_[i + 1].r.height});
  }
  const Rect& rect() const { return items_.front().r; }
  Vector2 ToCanvas(Vector2 local) const {
    for (const Item& item : items_) local = RectTransform::StepToParent(*item.rt, item.r, local);
    return local;
  }

 private:
  struct Item {
    const RectTransform* rt;
    Rect r;
  };
  std::vector<Item> items_;
};

}  // namespace

Rect RectTransform::RectInParent() const {
  const RectTransform* parent = ParentRect();
  // With no parent rectangle, the position is the lower left corner itself; anchors and pivot play
  // no part.
  if (!parent) {
    return {anchoredPosition_.x, anchoredPosition_.y, sizeDelta_.x, sizeDelta_.y};
  }
  return ChildRect(*this, parent->size());
}

Vector2 RectTransform::size() const {
  Rect r = Chain(*this).rect();
  return {r.width, r.height};
}

// The anchors' span already supplies part of the size: anchors 0.25 and 0.75 in a parent 200 wide
// span 100, so a width of 120 stores 20. The position is untouched, so the rectangle grows or
// shrinks about its pivot.
void RectTransform::SetSize(Vector2 s) {
  Vector2 span{0, 0};
  if (const RectTransform* parent = ParentRect()) {
    Vector2 ps = parent->size();
    span = {ps.x * (anchorMax_.x - anchorMin_.x), ps.y * (anchorMax_.y - anchorMin_.y)};
  }
  Put(sizeDelta_, {s.x - span.x, s.y - span.y});
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
          anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before sizeDelta_ changes, so the opposite corner stays put; the position below then
  // needs the new sizeDelta_. From offsets -50 and 50, a new minimum of -30 gives size 80 and, at
  // pivot 0.5, position 10.
  Vector2 max = offsetMax();
  Put(sizeDelta_, {max.x - v.x, max.y - v.y});
  Put(anchoredPosition_, {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  Put(sizeDelta_, {v.x - min.x, v.y - min.y});
  Put(anchoredPosition_, {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  Put(anchorMin_, {0, 0});
  Put(anchorMax_, {1, 1});
  Put(pivot_, {0.5f, 0.5f});
  // Anchors and pivot come first, since the offset setters compute with the pivot. Insets of 10
  // left and 20 right give a sizeDelta of -30, so 170 in a parent 200 wide.
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotAt) {
  Put(anchorMin_, anchor);
  Put(anchorMax_, anchor);
  Put(pivot_, pivotAt);
  Put(sizeDelta_, size);
  Put(anchoredPosition_, position);
}

Vector2 RectTransform::ToCanvas(Vector2 local) const { return Chain(*this).ToCanvas(local); }

Rect RectTransform::CanvasRect() const {
  Chain chain(*this);
  const Rect& r = chain.rect();
  // Two opposite corners are enough, as each step only scales and moves. A negative scale can swap
  // them, hence the sorting below.
  Vector2 a = chain.ToCanvas({0, 0}), b = chain.ToCanvas({r.width, r.height});
  float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
  float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
