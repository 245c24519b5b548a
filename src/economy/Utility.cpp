/*
 * Places the dimming overlay in the hierarchy at once, but leaves showing or hiding it to the next
 * Update, which compares the overlay's own state with the shared flag.
 */
#include "economy/Utility.h"

#include "ads/ShowAds.h"
#include "economy/UIManager.h"
#include "engine/Scene.h"
#include "platform/Haptics.h"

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
  // Set even when there is no overlay to move, because the flag is shared beyond this object.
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
