#pragma once

#include "engine/RunStatics.h"

// What every screen gives the player besides pictures, usable from every game folder: the haptic
// taps (silent when the player switched vibration off) and the flag of the dimming overlay behind
// open panels. `Utility` offers the same under the names the game's classes call.
namespace feedback {

void LightVibrate();
void MediumVibrate();

// The overlay's flag, one for the whole game (not a counter); `Utility` shows the overlay exactly
// when it is on. A static so that a panel opening before the first frame sets it instead of
// failing; off when a run starts.
struct Overlay {
  ENGINE_RUN_STATIC(bool, active, false);
};
inline bool& overlayActive = Overlay::active;

}  // namespace feedback
