/*
 * Answers what drawing and tapping ask of a widget, working each reply out at the time of the call
 * from the object, the canvas above it and its fade groups. Nothing is cached here, so a changed
 * parent or group shows in the next query.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransform(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::Awake() {
  if (!rectTransform())
    Log::Warning(std::string(TypeName()) + " on '" + name() +
                 "' needs an object made with CreateUIObject; it will not be drawn or tapped");
}

Color Graphic::DrawColor() const {
  Color c = color;
  // Works on the copy, so repeated calls do not compound the fade: alpha 0.8 under 0.5 gives 0.4
  // each time.
  c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
  return c;
}

bool Graphic::Raycast(Vector2 canvasPoint) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  Rect r = rt->CanvasRect();
  // A panel scaled to nothing must not catch taps at its centre.
  if (!(r.width > 0 && r.height > 0) || !r.Contains(canvasPoint)) return false;
  return CanvasGroup::EffectOn(gameObject()).blocksRaycasts;
}

}  // namespace engine
