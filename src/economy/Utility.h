#pragma once

#include <array>
#include <string>
#include <string_view>

#include "diag/DebugSwitch.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/RunStatics.h"
#include "engine/Singleton.h"

// The small services every screen uses: the amount format, haptic taps (silent when the player
// switched vibration off), the rewarded-ad check for doubling buttons, and the dimming overlay
// behind open panels. A registered singleton; every frame it shows the overlay exactly when the
// shared flag `isActive` is on.
class Utility : public engine::Component, public engine::RegisteredSingleton<Utility> {
 public:
  // The overlay's flag, one for the whole game (not a counter). Static so that a panel opening
  // before the first frame sets the flag instead of failing; off when a run starts.
  ENGINE_RUN_STATIC(bool, isActive, false);
  engine::Ref<engine::GameObject> shadowPanel;

  static const std::array<std::string, 23> shortNotation;

  // The game's amount format. Returns an empty text when the amount needs more suffixes than
  // `notations` has. `autoFormat` is accepted for the callers' sake; the game always passes false.
  static std::string FormatEveryThirdPower(const std::array<std::string, 23>& notations,
                                           double target, std::string_view lowDecimalFormat,
                                           int maxValue, int minValue, bool autoFormat);
  // Shorthand with the game's arguments: shortNotation, "N0", 1000000, 100000, false.
  static std::string FormatAmount(double target);

  static void LightVibrate();
  static void MediumVibrate();
  // Whether a rewarded advertisement can be offered now (panels enable their double buttons).
  static bool ButtonAvailable();

  void ShadowPanel() { isActive = !isActive; }
  // Moves the overlay behind `target`'s children (or into the canvas at position 3) and sets the
  // flag.
  void ActivateShadow(bool value, engine::GameObject* target = nullptr);

  void Start() override;
  void Update() override;
};
