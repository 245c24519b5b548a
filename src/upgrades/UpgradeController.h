#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diag/DebugSwitch.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Task.h"
#include "engine/Text.h"

class stageController;

// The shared upgrade panel of the floors: entry fee, personnel (the first purchase hires the
// floor's employee, every one raises the tips) and capacity (a place the player may then open).
// Each floor's upgrade button opens it for that floor; while it is open a loop keeps the buy
// buttons enabled only when the player can pay and the upgrade is not at its limit, and offers the
// advertised variant on the levels the remote parameters select. Every purchase writes the floor's
// keys and flushes at once. The panel also advances the first-launch tutorial. A registered
// singleton from its first frame.
class UpgradeController : public engine::Component,
                          public DebugSwitch,
                          public engine::RegisteredSingleton<UpgradeController> {
 public:
  static constexpr int kMaxLevel = 30;

  engine::Ref<engine::Text> entryFeeValue, capacityValue, maxCapacityValue, personnelValue;
  int maxCap = 6;
  int cap = 1;
  engine::Ref<engine::Text> entryFeePrice, capacityPrice, personnelPrice;
  engine::Ref<engine::Animator> stageUpgradeAnimator;
  int stageChoosen = 0;
  engine::Ref<engine::Button> entryFeeUp, capacityUp, personnelUp;
  engine::Ref<engine::Button> adsEntryFeeUp, adsCapacityUp, adsPersonnelUp;
  std::vector<engine::Ref<stageController>> stageControllers;
  engine::Ref<engine::Text> titleText;
  int EntryFeeLvl = 1, tipsLvl = 1;
  std::string EntryPriceValue, tipsPriceValue, capPriceValue;
  engine::Ref<engine::Image> tipsUpImage;
  std::string arrowSprite = "icon/arrow_up", plusSprite = "icon/plus";

  // The capacity limit of a floor: 8 places on the sauna, 6 everywhere else.
  static int CapacityLimit(int stage) { return stage == 1 ? 8 : 6; }

  // A floor's upgrade button.
  void OpenStagePanel(int stage);
  // The three buy buttons (isAds false), and the advertised purchases (isAds true: free).
  void UpgradeEntryFee(bool isAds);
  void UpgradePersoneel(bool isAds);
  void UpgradeCapacity(bool isAds);
  // The advertised buttons: a rewarded advertisement, then the purchase.
  void AdsUpgradeEntry();
  void AdsUpgradePersonell();
  void AdsUpgradeCapacity();
  void IsAdsUpgradeEntry(bool isTrue);
  void IsAdsUpgradePersonell(bool isTrue);
  void IsAdsUpgradeCapacityl(bool isTrue);
  void CloseStageUpgradePanel();

  // The guards of the buy buttons, as the loop applies them (a tap is checked against them again,
  // so that two taps landing in one frame cannot buy twice on one balance).
  bool CanBuyEntryFee() const;
  bool CanBuyPersonnel() const;
  bool CanBuyCapacity() const;
  bool IsPanelOpen() const;

  void Start() override;

 private:
  // Fills the panel for floor `stage` with the given capacity limit and (re)starts the loop.
  void ShowStagePanel(int stage, int limit);
  engine::Task ButtonLoop();
  void ButtonPass();
  ::stageController* Floor(int stage) const;
  void ShowRewarded(std::string_view placement, void (UpgradeController::*onResult)(bool));

  engine::TaskHandle loop_;
};
