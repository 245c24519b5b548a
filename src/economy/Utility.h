#pragma once

#include <array>
#include <string>
#include <string_view>

#include "diag/DebugSwitch.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/RunStatics.h"
#include "engine/Singleton.h"
#include "state/AmountText.h"
#include "state/PlayerFeedback.h"

// The small services every screen uses: the amount format, haptic taps (silent when the player
// switched vibration off), the rewarded-ad check for doubling buttons, and the dimming overlay
// behind open panels. A registered singleton; every frame it shows the overlay exactly when the
// shared flag `isActive` is on.
class Utility : public engine::Component, public engine::RegisteredSingleton<Utility> {
 public:
  // The overlay's flag, one for the whole game (not a counter): the one every layer sets.
  static inline bool& isActive = feedback::overlayActive;
  engine::Ref<engine::GameObject> shadowPanel;

  static inline const amount::Notations& shortNotation = amount::kShortNotation;

  // The game's amount format (amount::FormatEveryThirdPower, which the lower layers call).
  static std::string FormatEveryThirdPower(const amount::Notations& notations, double target,
                                           std::string_view lowDecimalFormat, int maxValue,
                                           int minValue, bool autoFormat) {
    return amount::FormatEveryThirdPower(notations, target, lowDecimalFormat, maxValue, minValue,
                                         autoFormat);
  }
  // Shorthand with the game's arguments: shortNotation, "N0", 1000000, 100000, false.
  static std::string FormatAmount(double target) { return amount::FormatShort(target); }

  static void LightVibrate() { feedback::LightVibrate(); }
  static void MediumVibrate() { feedback::MediumVibrate(); }
  // Whether a rewarded advertisement can be offered now (panels enable their double buttons).
  static bool ButtonAvailable();

  void ShadowPanel() { isActive = !isActive; }
  // Moves the overlay behind `target`'s children (or into the canvas at position 3) and sets the
  // flag.
  void ActivateShadow(bool value, engine::GameObject* target = nullptr);

  void Start() override;
  void Update() override;
};
