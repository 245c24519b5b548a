/*
 * Sizes a screen canvas to its reference resolution and converts points between window pixels and
 * canvas units. Both conversions start from Fit, so they agree on scale and bars.
 */
#include "engine/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

void Canvas::Awake() {
  // Without a RectTransform there is nothing to size, so the canvas only warns.
  if (!gameObject().rectTransform()) {
    Log::Warning("Canvas on '" + name() + "' needs an object made with CreateUIObject");
    return;
  }
  if (gameObject().parent() && renderMode_ == RenderMode::ScreenSpace &&
      gameObject().parent()->rectTransform())
    return;  // a nested canvas takes its rectangle from its parent like any other element
  ApplySize();
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  // Before Awake the value is just stored, and Awake applies it. Switching to world space leaves
  // the last size in place, since ApplySize returns early.
  if (awoken()) ApplySize();
}

void Canvas::SetReferenceResolution(Vector2 size) {
  // Written as a negated test so that NaN is refused too.
  if (!(size.x > 0 && size.y > 0)) {
    Log::Error("Canvas '" + name() + "': a reference resolution needs a positive width and height");
    return;
  }
  referenceResolution_ = size;
  if (awoken()) ApplySize();
}

void Canvas::ApplySize() {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt || renderMode_ != RenderMode::ScreenSpace) return;
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta(referenceResolution_);
}

Canvas::Letterbox Canvas::Fit(Vector2 windowSize, Vector2 reference) {
  Letterbox box;
  if (!(windowSize.x > 0 && windowSize.y > 0 && reference.x > 0 && reference.y > 0)) return box;
  // The smaller ratio fits both sides: a 1920 x 1080 window and a 720 x 1280 reference give
  // 0.84375, a 607.5 x 1080 area and side bars of 656.25.
  box.scale = std::min(windowSize.x / reference.x, windowSize.y / reference.y);
  box.size = reference * box.scale;
  box.offset = (windowSize - box.size) / 2;
  return box;
}

std::optional<Vector2> Canvas::WindowToCanvas(Vector2 windowPoint, Vector2 windowSize,
                                              Vector2 reference) {
  Letterbox box = Fit(windowSize, reference);
  // Fit leaves the scale at 0 for an empty window, which would be a division by zero below.
  if (box.scale <= 0) return std::nullopt;
  Vector2 inBox = windowPoint - box.offset;
  if (inBox.x < 0 || inBox.y < 0 || inBox.x > box.size.x || inBox.y > box.size.y)
    return std::nullopt;
  // Subtracting from the height turns y down into y up.
  return Vector2{inBox.x / box.scale, (box.size.y - inBox.y) / box.scale};
}

Vector2 Canvas::CanvasToWindow(Vector2 canvasPoint, Vector2 windowSize, Vector2 reference) {
  Letterbox box = Fit(windowSize, reference);
  return {box.offset.x + canvasPoint.x * box.scale,
          box.offset.y + box.size.y - canvasPoint.y * box.scale};
}

}  // namespace engine
