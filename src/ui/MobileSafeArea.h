#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class SafeAreaSource;

// Keeps its UI rectangle clear of the display's notch. At its creation it applies its offsets when
// the display's safe area does not start at the screen's lower left corner (or, in a desktop
// editor, on the notched preview sizes). The safe area comes from the scene service SafeAreaSource
// (the desktop's, all of the screen, when there is none).
class MobileSafeArea : public engine::Component {
 public:
  float SaveAreaHorizontal = 0;  // added to the local x position
  float SaveAreaVetical = 0;     // added to the local y position
  float SizeOffsetTop = 0;       // used when above 0: the upper edge's offset
  float SizeOffsetBottom = 0;    // used when above 0: the lower edge's offset

  void Awake() override;
  // Whether a display needs the offsets.
  static bool NeedsOffsets(const SafeAreaSource& display);
  void ApplySafeArea();
  // Anchors the rectangle to `area` (screen pixels) as fractions of the screen.
  void ApplySafeAreaAuto(engine::Rect area);

 private:
  const SafeAreaSource& Display();
};
