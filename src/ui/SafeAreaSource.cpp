/*
 * Supplies safe areas settled at construction. Both factories build the same private class and
 * pass ownership to the caller, who sees only the SafeAreaSource interface.
 */
#include "ui/SafeAreaSource.h"

namespace {

class FixedSafeArea : public SafeAreaSource {
 public:
  FixedSafeArea(engine::Vector2 screen, engine::Rect area, bool editor)
      : screen_(screen), area_(area), editor_(editor) {}
  engine::Vector2 ScreenSize() const override { return screen_; }
  engine::Rect SafeArea() const override { return area_; }
  bool IsDesktopEditor() const override { return editor_; }

 private:
  engine::Vector2 screen_;
  engine::Rect area_;
  bool editor_;
};

}  // namespace

std::unique_ptr<SafeAreaSource> CreateDesktopSafeAreaSource(engine::Vector2 screen) {
  // With its corner at 0, 0 and the editor flag false, MobileSafeArea::NeedsOffsets answers no for
  // any screen size, 2436 included.
  return std::make_unique<FixedSafeArea>(screen, engine::Rect{0, 0, screen.x, screen.y}, false);
}

std::unique_ptr<SafeAreaSource> CreateFixedSafeAreaSource(engine::Vector2 screen,
                                                          engine::Rect safeArea,
                                                          bool desktopEditor) {
  return std::make_unique<FixedSafeArea>(screen, safeArea, desktopEditor);
}
