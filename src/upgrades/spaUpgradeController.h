#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "state/Stats.h"

// The building-wide upgrades of the spa panel: one raises every floor's entry fee by a
// percentage, the other every floor's tip rate. Both are levelled without a limit and get dearer
// with each level; either can also be taken for a rewarded advertisement when the remote rhythm
// allows. From its first frame it refreshes the panel's texts and buttons every frame and drives
// the indicator on the side button that opens the panel.
class spaUpgradeController : public engine::Component {
 public:
  engine::Ref<engine::Text> spaEntryFeeLvl, entryFeeBonus, reputationPrice;
  engine::Ref<engine::Text> spaTipsLvl, spaTipsBonus, spaTipsPrice;
  engine::Ref<engine::Animator> spaPanelAnim;
  engine::Ref<engine::Button> entryFeeButton, tipsButton;
  engine::Ref<engine::Button> adsEntryFeeButton, adsTipsButton;
  engine::Ref<engine::Image> upButton;
  std::string upSprite, infoSprite;
  engine::Ref<engine::Animator> buttonAnim;

  // The next price after one purchase: `coof` × `price` in single precision, rounded to a whole
  // number with halves to even. A price past the range of a 32-bit integer keeps growing as the
  // same product (never wrapping to a negative number); past the single-precision range it is
  // computed in double precision, so it stays a valid amount.
  static double NextPrice(double price, float coof);

  // The buy buttons' guards (money equal to the price suffices), checked again at each tap.
  bool CanBuyFee() const;
  bool CanBuyTips() const;

  void OpenSpaPanel();
  void CloseSpaPanel();
  void UpgradeFee(bool _isAds);
  void UpgradeTips(bool _isAds);
  void AdsUpgradeEntry();
  void AdsUpgradeTips();
  void IsAdsUpgradeEntry(bool _isTrue);
  void IsAdsUpgradeTips(bool _isTrue);
  // The shared purchase step on one row of the record (level, price, coefficient, percent and its
  // unused step), written under the row's keys. `minusPercent` is not used.
  void UpgradeStat(int& lvl, std::string& price, float& coof, Stats::CountedFloat& percent,
                   float& percentAdd, float minusPercent, const char* lvlKey, const char* priceKey,
                   const char* percentKey, const char* percentAddKey, const char* coofKey,
                   float firstAdd, bool _isAds);
  engine::Task GetStats();
  // One pass of the refresh.
  void Refresh();

  void Start() override;

 private:
  // The panel's six texts follow from the two rows' levels, percents and prices: they are
  // formatted again only when one of those changed. The money and the prices are parsed again
  // only when their texts changed.
  struct TextInputs {
    int feeLvl = 0, tipsLvl = 0;
    uint32_t feePercent = 0, tipsPercent = 0;  // the floats' bits
    std::string feePrice, tipsPrice;
    bool valid = false;
  };
  struct ParsedAmount {
    std::string text;
    double value = 0;
    bool valid = false;
    double Read(const std::string& source, double fallback);
  };
  TextInputs shownInputs_;
  std::array<std::string, 6> shownTexts_;
  std::array<ParsedAmount, 3> parsed_;  // the money, the fee price, the tips price
};
