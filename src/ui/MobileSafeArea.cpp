/*
 * Moves a rectangle by its configured offsets when the display calls for it. Awake puts the
 * display through NeedsOffsets and runs ApplySafeArea on a yes. ApplySafeAreaAuto works from a
 * given area instead and sets anchors, not offsets.
 */
#include "ui/MobileSafeArea.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/SafeAreaSource.h"

const SafeAreaSource& MobileSafeArea::Display() {
  if (const SafeAreaSource* s = scene().Service<SafeAreaSource>()) return *s;
  // Built on first use and then shared by all components; the service is still looked up first on
  // each call, so one registered later takes over.
  static const std::unique_ptr<SafeAreaSource> desktop = CreateDesktopSafeAreaSource();
  return *desktop;
}

void MobileSafeArea::Awake() {
  if (NeedsOffsets(Display())) ApplySafeArea();
}

bool MobileSafeArea::NeedsOffsets(const SafeAreaSource& display) {
  engine::Rect area = display.SafeArea();
  if (area.x > 0 || area.y > 0) return true;
  if (!display.IsDesktopEditor()) return false;
  engine::Vector2 s = display.ScreenSize();
  // Either axis may match, so 1125 x 2436 and 2436 x 1125 both count.
  auto notched = [](float v) { return v == 2436 || v == 2688; };
  return notched(s.x) || notched(s.y);
}

void MobileSafeArea::ApplySafeArea() {
  engine::Transform& t = transform();
  engine::Vector3 p = t.localPosition();
  // Adds to the current position, so a second call would shift the object again.
  t.SetLocalPosition({p.x + SaveAreaHorizontal, p.y + SaveAreaVetical, p.z});
  engine::RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  rt->SetAnchoredPosition(rt->anchoredPosition() +
                          engine::Vector2{SaveAreaHorizontal, SaveAreaVetical});
  if (SizeOffsetBottom > 0) rt->SetOffsetMin({rt->offsetMin().x, SizeOffsetBottom});
  if (SizeOffsetTop > 0) rt->SetOffsetMax({rt->offsetMax().x, SizeOffsetTop});
}

void MobileSafeArea::ApplySafeAreaAuto(engine::Rect area) {
  engine::RectTransform* rt = gameObject().rectTransform();
  engine::Vector2 screen = Display().ScreenSize();
  // Rules out a division by zero below.
  if (!rt || !(screen.x > 0 && screen.y > 0)) return;
  // On a 1000 x 2000 screen, the area x 0, y 100, width 1000, height 1800 gives anchors (0, 0.05)
  // and (1, 0.95).
  rt->SetAnchorMin({area.x / screen.x, area.y / screen.y});
  rt->SetAnchorMax({(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
}
