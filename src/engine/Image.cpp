/*
 * Turns a sprite's id, aspect setting and fill settings into the geometry to draw. DrawRect fits
 * the sprite into the widget's rectangle, and FilledRect or FilledArc then narrows that to the
 * filled part. All three only compute values and leave the widget unchanged.
 */
#include "engine/Image.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // Rejected before clamping, so the last valid amount stays.
  if (std::isnan(amount)) return;
  fillAmount_ = math::Clamp01(amount);
}

bool Image::SetNativeSize(const SpriteSizes& sizes) {
  auto it = sizes.find(sprite);
  if (sprite.empty() || it == sizes.end()) {
    Log::Warning("Image '" + name() + "': no native size for sprite '" + sprite + "'");
    return false;
  }
  if (RectTransform* rt = rectTransform()) rt->SetSize(it->second);
  return true;
}

Rect Image::DrawRect(Rect rect, const SpriteSizes* sizes) const {
  if (!preserveAspect || !sizes) return rect;
  auto it = sizes->find(sprite);
  if (it == sizes->end() || !(it->second.x > 0 && it->second.y > 0) || !(rect.height > 0))
    return rect;
  float spriteAspect = it->second.x / it->second.y;
  float w = rect.width, h = rect.height;
  // The tighter side decides: a square sprite in a 200 by 100 rectangle becomes 100 by 100, moved
  // 50 right to stay centred.
  if (w / h > spriteAspect) {
    w = h * spriteAspect;
  } else {
    h = w / spriteAspect;
  }
  return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

Rect Image::FilledRect(Rect r) const {
  float a = fillAmount_;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * a;
      return {fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    case FillMethod::Vertical: {
      float h = r.height * a;
      return {r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
    }
    case FillMethod::None:
    case FillMethod::Radial360:
      break;
  }
  return r;
}

Image::Arc Image::FilledArc() const {
  if (fillMethod != FillMethod::Radial360) return {};
  static constexpr float kOriginDegrees[] = {-90, 0, 90, 180};
  // The double modulo keeps the index in 0..3 even for negative origins: -1 becomes 3.
  float start = kOriginDegrees[(fillOrigin % 4 + 4) % 4];
  float sweep = 360 * fillAmount_;
  // Angles grow counter-clockwise, so a clockwise quarter from the top starts at 90 and sweeps
  // -90, ending at the right.
  return {start, fillClockwise ? -sweep : sweep};
}

}  // namespace engine
