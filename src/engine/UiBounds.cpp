#include "engine/UiBounds.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"

namespace engine {
namespace {

using Box = UiBounds::Box;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Holds nothing; grows into anything.
constexpr Box kEmpty{kInf, kInf, -kInf, -kInf};
// Holds everything: what a box becomes when a value on the way is not finite (an infinite or NaN
// rectangle, an overflow), where the arithmetic could no longer promise a true bound.
constexpr Box kAll{-kInf, -kInf, kInf, kInf};

void Grow(Box& b, const Box& o) {
  if (o.x0 < b.x0) b.x0 = o.x0;
  if (o.y0 < b.y0) b.y0 = o.y0;
  if (o.x1 > b.x1) b.x1 = o.x1;
  if (o.y1 > b.y1) b.y1 = o.y1;
}

Box Spanning(float ax, float ay, float bx, float by) {
  Box b{ax < bx ? ax : bx, ay < by ? ay : by, ax < bx ? bx : ax, ay < by ? by : ay};
  return UiBounds::IsFinite(b) ? b : kAll;
}

// The box `local` (the element's rectangle space) in its parent's rectangle space, through the
// very step the hit test takes for each point. That step is monotone in each axis (every
// rounding is), so the two mapped corners bound every point mapped from inside the box.
Box ToParent(const RectTransform& rt, const Rect& r, const Box& local) {
  if (UiBounds::IsEmpty(local)) return kEmpty;
  if (!UiBounds::IsFinite(local)) return kAll;
  Vector2 a = RectTransform::StepToParent(rt, r, {local.x0, local.y0});
  Vector2 b = RectTransform::StepToParent(rt, r, {local.x1, local.y1});
  return Spanning(a.x, a.y, b.x, b.y);
}

}  // namespace

UiBounds::Parts UiBounds::Of(const GameObject& node, Vector2 parentSize, bool chained) {
  const RectTransform* rt = node.rectTransform();
  if (!rt) {
    // No rectangle and nothing kept: its UI children are placed on their own, in canvas units.
    Parts parts{kEmpty, kEmpty};
    for (const GameObject* child : node.children()) {
      Parts p = Of(*child, {}, false);
      Grow(parts.loose, p.inParent);
      Grow(parts.loose, p.loose);
    }
    node.uiBoundsStale_ = false;
    return parts;
  }
  if (!node.uiBoundsStale_ &&
      (!chained || (math::FloatBits(parentSize.x) == math::FloatBits(rt->boundsParentSize_.x) &&
                    math::FloatBits(parentSize.y) == math::FloatBits(rt->boundsParentSize_.y))))
    return {rt->boundsInParent_, rt->boundsLoose_};
  // The rectangle as the hit test works it out: from the parent's size when the parent has a
  // rectangle, else on its own.
  Rect r = chained ? RectTransform::ChildRect(*rt, parentSize)
                   : Rect{rt->anchoredPosition_.x, rt->anchoredPosition_.y, rt->sizeDelta_.x,
                          rt->sizeDelta_.y};
  Box local = Spanning(0, 0, r.width, r.height);
  Box loose = kEmpty;
  for (const GameObject* child : node.children()) {
    Parts p = Of(*child, {r.width, r.height}, true);
    if (child->rectTransform()) Grow(local, p.inParent);
    Grow(loose, p.loose);
  }
  rt->boundsInParent_ = ToParent(*rt, r, local);
  rt->boundsLoose_ = loose;
  rt->boundsParentSize_ = parentSize;
  node.uiBoundsStale_ = false;
  return {rt->boundsInParent_, rt->boundsLoose_};
}

bool UiBounds::IsFinite(const Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

bool UiBounds::MayHold(const Box& b, Vector2 point) {
  if (IsEmpty(b)) return false;
  auto margin = [](float lo, float hi) {
    return 1e-4f * (1 + std::fmax(std::fabs(lo), std::fabs(hi)));
  };
  float mx = margin(b.x0, b.x1), my = margin(b.y0, b.y1);
  return point.x >= b.x0 - mx && point.x <= b.x1 + mx && point.y >= b.y0 - my &&
         point.y <= b.y1 + my;
}

}  // namespace engine
