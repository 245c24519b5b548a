/*
 * Sells two spa-wide upgrades, an entry fee percentage and a tips percentage, and keeps their
 * labels and buttons current. Start launches GetStats, an endless loop that calls Refresh once a
 * frame whether or not the panel is open. Refresh reads Stats directly, so a purchase only has to
 * change Stats and the display follows on the next pass. UpgradeFee and UpgradeTips hand their own
 * fields and keys to the shared UpgradeStat; a successful rewarded advertisement reaches them with
 * _isAds true, which skips the payment.
 */
#include "upgrades/spaUpgradeController.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "ads/Placements.h"
#include "ads/RewardedCall.h"
#include "ads/ShowAds.h"
#include "economy/GameController.h"
#include "economy/Utility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/NumberFormat.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "ui/ElementState.h"

namespace {

using element::SetText;

// The largest price kept: beyond it a price would no longer read back as a number.
constexpr double kPriceCeiling = 1e300;

// Shows or hides an advertised button; shown, it is usable while an advertisement is ready.
// Returns whether it is shown and usable.
bool AdsButton(const engine::Ref<engine::Button>& ref, bool offered) {
  engine::Button* b = ref.Get();
  if (!b) return false;
  // The object is switched only when its state differs, since this runs every frame.
  if (b->gameObject().activeSelf() != offered) b->gameObject().SetActive(offered);
  if (!offered) return false;
  b->interactable = ShowAds::IsRewardAdReady();
  return b->interactable;
}

bool Affordable(const engine::Ref<engine::Button>& ref, double money, double price) {
  // Money equal to the price suffices. An unreadable price arrives as infinity, which no finite
  // balance reaches.
  bool can = money >= price;
  if (engine::Button* b = ref.Get()) b->interactable = can;
  return can;
}

}  // namespace

// Works in single precision while the price and the product fit a float, and in double beyond
// that. 100 at 1.5 gives 150; 3e38 at 1.5 overflows a float, so the second route gives about
// 4.5e38.
double spaUpgradeController::NextPrice(double price, float coof) {
  // Checked before the cast, because converting a double outside the float range is undefined in
  // C++.
  if (std::fabs(price) <= static_cast<double>(FLT_MAX)) {
    float product = coof * static_cast<float>(price);
    if (std::isfinite(product)) return static_cast<double>(engine::RoundToEven(product));
  }
  double wide = engine::RoundToEven(static_cast<double>(coof) * price);
  // Infinity and NaN fail the test and become the ceiling too, so the result is finite in every
  // case.
  return std::isfinite(wide) && wide < kPriceCeiling ? wide : kPriceCeiling;
}

void spaUpgradeController::Start() {
  engine::Ref<spaUpgradeController> self(this);
  if (engine::Button* b = adsTipsButton.Get())
    b->onClick.AddListener([self] {
      if (spaUpgradeController* s = self.Get()) s->AdsUpgradeTips();
    });
  if (engine::Button* b = adsEntryFeeButton.Get())
    b->onClick.AddListener([self] {
      if (spaUpgradeController* s = self.Get()) s->AdsUpgradeEntry();
    });
  StartTask(GetStats());
}

bool spaUpgradeController::CanBuyFee() const {
  const Stats& s = Stats::getInstanse();
  // Unreadable money counts as 0 and an unreadable price as infinity, so damaged text blocks the
  // purchase instead of making it free.
  return amount::Parse(s.money).value_or(0) >= amount::Parse(s.spaEntryFeePrice).value_or(INFINITY);
}

bool spaUpgradeController::CanBuyTips() const {
  const Stats& s = Stats::getInstanse();
  return amount::Parse(s.money).value_or(0) >= amount::Parse(s.spaTipsPrice).value_or(INFINITY);
}

void spaUpgradeController::OpenSpaPanel() {
  if (engine::Animator* panel = spaPanelAnim.Get()) panel->SetBool("isOpen", true);
  Utility::isActive = true;
}

void spaUpgradeController::CloseSpaPanel() {
  if (engine::Animator* panel = spaPanelAnim.Get()) panel->SetBool("isOpen", false);
  Utility::isActive = false;
  ads::ShowRequestedInterstitial(Placements::kSpaUpgradeClosed);
}

void spaUpgradeController::UpgradeFee(bool _isAds) {
  Stats& s = Stats::getInstanse();
  // The first purchase from 0 adds 10 percent and each later one adds 1, so three purchases give
  // 12.
  UpgradeStat(s.spaEntryFeeLvl, s.spaEntryFeePrice, s.spaEntryPriceCoof, s.spaEntryFeePercent,
              s.spaEntryFeePercentAdd, 0, "spaEntryFeeLvl", "spaEntryFeePrice",
              "spaEntryFeePercent", "spaEntryFeePercentAdd", "spaEntryPriceCoof", 10, _isAds);
}

void spaUpgradeController::UpgradeTips(bool _isAds) {
  Stats& s = Stats::getInstanse();
  // Starts with 5 percent instead of 10, so three purchases from 0 give 7.
  UpgradeStat(s.spaTipsLvl, s.spaTipsPrice, s.spaTipsPriceCoof, s.spaTipsPercent,
              s.spaTipsPercentAdd, 0, "spaTipsLvl", "spaTipsPrice", "spaTipsPercent",
              "spaTipsPercentAdd", "spaTipsPriceCoof", 5, _isAds);
}

// Performs one purchase on whichever stat it is given. The reference parameters are the fields of
// Stats themselves, so assigning them changes the live values. percentAdd is only written back to
// its key: the step comes from firstAdd or is 1. Affordability is not tested here; CanBuyFee and
// CanBuyTips hold that condition.
void spaUpgradeController::UpgradeStat(int& lvl, std::string& price, float& coof,
                                       Stats::CountedFloat& percent, float& percentAdd,
                                       float minusPercent, const char* lvlKey, const char* priceKey,
                                       const char* percentKey, const char* percentAddKey,
                                       const char* coofKey, float firstAdd, bool _isAds) {
  (void)minusPercent;
  Stats& s = Stats::getInstanse();
  double p = amount::ParseOr(price, 0, priceKey);
  // Worked out before price is overwritten, so the balance drops by the old price and not the next
  // one.
  double newMoney = amount::ParseOr(s.money, 0, "money") - p;
  percent += percent == 0 ? firstAdd : 1;
  // The coefficient before this step prices the next level.
  price = amount::Format(NextPrice(p, coof));
  // From 1.3 the step lands just below 1.2 and the lowering ends, so later prices keep growing by
  // about a fifth.
  if (coof > 1.2f) coof -= 0.1f;
  if (!_isAds) s.money = amount::Format(newMoney);
  lvl += 1;
  PrefsStore::SetFloat(coofKey, coof);
  PrefsStore::SetInt(lvlKey, lvl);
  PrefsStore::SetFloat(percentKey, percent);
  PrefsStore::SetFloat(percentAddKey, percentAdd);
  PrefsStore::SetString(priceKey, price);
  PrefsStore::SetString("money", s.money);
}

void spaUpgradeController::AdsUpgradeEntry() {
  ads::ShowRewardedFor(*this, Placements::kAdsUpgradeSpaEntry,
                       &spaUpgradeController::IsAdsUpgradeEntry);
}

void spaUpgradeController::AdsUpgradeTips() {
  ads::ShowRewardedFor(*this, Placements::kAdsUpgradeSpaTips,
                       &spaUpgradeController::IsAdsUpgradeTips);
}

void spaUpgradeController::IsAdsUpgradeEntry(bool _isTrue) {
  if (!_isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  UpgradeFee(true);
}

void spaUpgradeController::IsAdsUpgradeTips(bool _isTrue) {
  if (!_isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  UpgradeTips(true);
}

engine::Task spaUpgradeController::GetStats() {
  for (;;) {
    Refresh();
    co_await engine::NextFrame();
  }
}

// Parses again only when the text has changed, which spares a parse per frame. The fallback is
// cached with the value, so one slot must be read with the same fallback each time: Refresh uses
// slot 0 with 0 for money, and slots 1 and 2 with infinity for prices.
double spaUpgradeController::ParsedAmount::Read(const std::string& source, double fallback) {
  if (!valid || text != source) {
    std::optional<double> v = amount::Parse(source);
    text = source;
    value = v.value_or(fallback);
    valid = true;
  }
  return value;
}

void spaUpgradeController::Refresh() {
  const Stats& s = Stats::getInstanse();
  const TextInputs& was = shownInputs_;
  // Compared as bits, so even a NaN equals itself and does not force new texts every frame.
  uint32_t feePercent = engine::math::FloatBits(s.spaEntryFeePercent);
  uint32_t tipsPercent = engine::math::FloatBits(s.spaTipsPercent);
  if (!was.valid || was.feeLvl != s.spaEntryFeeLvl || was.tipsLvl != s.spaTipsLvl ||
      was.feePercent != feePercent || was.tipsPercent != tipsPercent ||
      was.feePrice != s.spaEntryFeePrice || was.tipsPrice != s.spaTipsPrice) {
    // The order matters: the indexes 0 to 5 below pick the label for each text.
    shownTexts_ = {
        "LVL " + std::to_string(s.spaEntryFeeLvl),
        "ALL ENTRY FEE + " + engine::FormatGeneral(s.spaEntryFeePercent) + "%",
        Utility::FormatAmount(amount::Parse(s.spaEntryFeePrice).value_or(0)),
        "LVL " + std::to_string(s.spaTipsLvl),
        "TIPS + " + engine::FormatGeneral(s.spaTipsPercent) + "%",
        Utility::FormatAmount(amount::Parse(s.spaTipsPrice).value_or(0)),
    };
    // Replaced together with the texts, so the next pass compares against the values they were
    // built from.
    shownInputs_ = {s.spaEntryFeeLvl,   s.spaTipsLvl,   feePercent, tipsPercent,
                    s.spaEntryFeePrice, s.spaTipsPrice, true};
  }
  SetText(spaEntryFeeLvl, shownTexts_[0]);
  SetText(entryFeeBonus, shownTexts_[1]);
  SetText(reputationPrice, shownTexts_[2]);
  SetText(spaTipsLvl, shownTexts_[3]);
  SetText(spaTipsBonus, shownTexts_[4]);
  SetText(spaTipsPrice, shownTexts_[5]);
  double money = parsed_[0].Read(s.money, 0);
  bool canBuy = Affordable(entryFeeButton, money, parsed_[1].Read(s.spaEntryFeePrice, INFINITY));
  // Affordable stands left of the || on purpose: the other way round, an affordable fee would skip
  // the call and leave the tips button's state stale.
  canBuy = Affordable(tipsButton, money, parsed_[2].Read(s.spaTipsPrice, INFINITY)) || canBuy;
  GameController* gc = GameController::instance();
  // Both calls are stored before they are combined, as each must update its own button even when
  // the other already decides the result.
  bool adsTips = AdsButton(adsTipsButton, gc && gc->IsAdsUpgrade(s.spaTipsLvl, true));
  bool adsEntry = AdsButton(adsEntryFeeButton, gc && gc->IsAdsUpgrade(s.spaEntryFeeLvl, true));
  // One usable purchase of any kind is enough to switch the icon and the animator's hint on.
  bool show = canBuy || adsTips || adsEntry;
  if (engine::Image* img = upButton.Get()) {
    const std::string& look = show ? upSprite : infoSprite;
    if (img->sprite != look) img->sprite = look;
  }
  if (engine::Animator* anim = buttonAnim.Get()) anim->SetBool("isShow", show);
}
