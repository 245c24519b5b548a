#include "economy/Utility.h"

#include <cmath>

#include "ads/ShowAds.h"
#include "economy/UIManager.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "platform/Haptics.h"
#include "state/Stats.h"

const std::array<std::string, 23> Utility::shortNotation = {
    "",  "k", "M", "B", "T",  "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc",
    "U", "D", "a", "j", "aa", "jj", "!",  "!!", "ss", "dd", "nn"};

std::string Utility::FormatEveryThirdPower(const std::array<std::string, 23>& notations,
                                           double target, std::string_view lowDecimalFormat,
                                           int maxValue, int minValue, bool autoFormat) {
  (void)autoFormat;
  if (target < static_cast<double>(maxValue)) return engine::FormatNumber(target, lowDecimalFormat);
  double value = target / 1000;
  size_t i = 1;
  // The loop's test rounds in single precision, halves to even.
  while (engine::RoundToEven(static_cast<float>(value)) >= static_cast<float>(minValue)) {
    value /= 1000;
    ++i;
  }
  if (i >= notations.size()) return {};
  return engine::FormatNumber(value, lowDecimalFormat) + notations[i];
}

std::string Utility::FormatAmount(double target) {
  return FormatEveryThirdPower(shortNotation, target, "N0", 1000000, 100000, false);
}

namespace {

void Vibrate(platform::Haptics::Kind kind) {
  if (Stats::getInstanse().vibrate != 1) return;
  engine::Scene* scene = engine::Scene::Active();
  if (auto* haptics = scene ? scene->Service<platform::Haptics>() : nullptr) haptics->Tap(kind);
}

}  // namespace

void Utility::LightVibrate() { Vibrate(platform::Haptics::Kind::Light); }

void Utility::MediumVibrate() { Vibrate(platform::Haptics::Kind::Medium); }

bool Utility::ButtonAvailable() { return ShowAds::IsRewardAdReady(); }

void Utility::ActivateShadow(bool value, engine::GameObject* target) {
  if (engine::GameObject* overlay = shadowPanel.Get()) {
    if (target) {
      overlay->SetParent(target, false);
      overlay->SetAsFirstSibling();
    } else if (UIManager* ui = UIManager::Instance()) {
      engine::GameObject* canvas = ui->canvas.Get();
      if (engine::GameObject* first = canvas ? canvas->GetChild(0) : nullptr) {
        overlay->SetParent(first, false);
        overlay->SetSiblingIndex(3);
      }
    }
  }
  isActive = value;
}

void Utility::Start() {
  isActive = false;
  Register(*this);
  if (auto* haptics = scene().Service<platform::Haptics>()) haptics->Prepare();
}

void Utility::Update() {
  if (engine::GameObject* overlay = shadowPanel.Get())
    if (overlay->activeSelf() != isActive) overlay->SetActive(isActive);
}
