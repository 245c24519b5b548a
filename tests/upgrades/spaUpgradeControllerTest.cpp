/*
 * Tests the upgrades that apply to the whole spa rather than to one floor. A simulated game is
 * started with a given amount of money, and the controller is taken from its scene after the first
 * frame. Purchases update the shared statistics at once, while the panel follows money and prices
 * by looking at them on later frames. Prices are rounded to whole numbers at every step, unlike
 * the floors' prices, and the last test follows that rounding past the 32-bit range.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsTimer.h"
#include "ads/RemoteConfig.h"
#include "ads/RewardedCall.h"
#include "economy/UIManager.h"
#include "engine/Log.h"
#include "floors/FloorWorld.h"
#include "state/AmountText.h"
#include "upgrades/spaUpgradeController.h"

namespace {

struct SpaWorld {
  explicit SpaWorld(const std::string& money)
      : w([money](platform::KeyValueStore& s) { s.SetString("money", money); }) {
    // The frame comes before the search so that the controller is there to be found. The pointer
    // stays null if it is not, which the first test asserts against.
    w.Step();
    spa = w.scene().FindObjectOfType<spaUpgradeController>();
  }
  GeneratedUI::SpaUpgradePanel& panel() { return UIManager::Instance()->spaUpgradePanel; }
  FloorWorld w;
  spaUpgradeController* spa = nullptr;
};

TEST(spaUpgradeControllerTest, PricesRiseWithTheSinglePrecisionMultiplierAndPercentsByPoints) {
  SpaWorld u("1E+12");
  ASSERT_NE(u.spa, nullptr);
  Stats& s = u.w.stats();
  // The next price is worked out from the rounded one: 684 x 1.7 = 1162.8 becomes 1163, then 1163
  // x 1.6 = 1860.8 becomes 1861. An unrounded chain would give 1860.48 there.
  const std::vector<std::string> prices = {"100",  "200",  "380",  "684",  "1163", "1861",
                                           "2791", "3907", "5079", "6095", "7314"};
  std::vector<float> percents;
  // The first purchase sets 10 percent and each later one adds a point, so eleven purchases give
  // 20 percent and level 12.
  for (size_t i = 0; i < prices.size(); ++i) {
    ASSERT_EQ(s.spaEntryFeePrice, prices[i]) << "purchase " << i;
    u.spa->UpgradeFee(false);
    percents.push_back(s.spaEntryFeePercent);
  }
  EXPECT_FLOAT_EQ(s.spaEntryPriceCoof, 1.1999998f);
  EXPECT_EQ(percents[0], 10);
  EXPECT_EQ(percents[1], 11);
  EXPECT_EQ(percents.back(), 20);
  EXPECT_EQ(s.spaEntryFeeLvl, 12);
  u.spa->UpgradeTips(false);
  u.spa->UpgradeTips(false);
  EXPECT_EQ(s.spaTipsPercent, 6);    // 5, then a point
  EXPECT_EQ(s.spaTipsPrice, "418");  // 110, 220, 418
  u.w.Step();
  EXPECT_EQ(u.panel().reputationLvl->text, "LVL 12");
  EXPECT_EQ(u.panel().reputationBonus->text, "ALL ENTRY FEE + 20%");
  EXPECT_EQ(u.panel().mainTenanceLvl->text, "LVL 3");
  EXPECT_EQ(u.panel().mainTenanceValue->text, "TIPS + 6%");
  EXPECT_EQ(u.panel().personelPrice->text, "418");
  // Every floor charges the spa's percentage: the hot tubs' 20 with 20 percent.
  EXPECT_EQ(u.w.Floor(0).stageFee, "24");
}

TEST(spaUpgradeControllerTest, MoneyEqualToThePriceEnablesThePurchaseAndLightsTheIndicator) {
  struct Case {
    const char* money;
    bool fee, tips;
  };
  // Here a balance equal to the price is enough, unlike the floor panel's fee: 100 buys the fee
  // and 110 also buys the tips.
  for (const Case& c :
       {Case{"99", false, false}, Case{"100", true, false}, Case{"110", true, true}}) {
    SpaWorld u(c.money);
    u.w.Step();
    EXPECT_EQ(u.spa->entryFeeButton->interactable, c.fee) << c.money;
    EXPECT_EQ(u.spa->tipsButton->interactable, c.tips) << c.money;
    // The indicator follows the fee button: at 100 coins it lights although the tips are still out
    // of reach.
    EXPECT_EQ(u.spa->upButton->sprite, c.fee ? u.spa->upSprite : u.spa->infoSprite);
    EXPECT_EQ(u.spa->buttonAnim->GetBool("isShow"), c.fee);
  }
  // One panel follows the money and the price as they change.
  SpaWorld u("99");
  u.w.Step();
  EXPECT_FALSE(u.spa->entryFeeButton->interactable);
  // Money and price are written straight into the statistics with no call to the panel, so only
  // its own check on the next frame can notice them.
  u.w.stats().money = "100";
  u.w.Step();
  EXPECT_TRUE(u.spa->entryFeeButton->interactable);
  u.w.stats().spaEntryFeePrice = "101";
  u.w.Step();
  EXPECT_FALSE(u.spa->entryFeeButton->interactable);
  EXPECT_EQ(u.spa->reputationPrice->text, "101");
}

TEST(spaUpgradeControllerTest, AnAdvertisedPurchaseIsFreeButStillWritesTheMoney) {
  SpaWorld u("50");
  // The balance of 50 is below the price of 110, which shows that the reward skips payment. Price
  // and multiplier still move on as for a paid purchase: 110 x 2 = 220, and 2 falls to 1.9.
  u.spa->IsAdsUpgradeTips(true);
  Stats& s = u.w.stats();
  EXPECT_EQ(s.spaTipsLvl, 2);
  EXPECT_EQ(s.spaTipsPercent, 5);
  EXPECT_EQ(s.spaTipsPrice, "220");
  EXPECT_FLOAT_EQ(s.spaTipsPriceCoof, 1.9f);
  EXPECT_EQ(s.money, "50");
  EXPECT_EQ(u.w.store().GetString("money"), "50");
  EXPECT_EQ(u.w.store().GetInt("spaTipsLvl"), 2);
  EXPECT_FLOAT_EQ(u.w.store().GetFloat("spaTipsPercentAdd"), 15) << "written back unchanged";
  engine::LogCapture log;
  u.spa->IsAdsUpgradeEntry(false);
  EXPECT_TRUE(log.Contains("Report Score failed"));
  EXPECT_EQ(s.spaEntryFeeLvl, 1);
  // The advertised buttons follow the general rhythm: never offered after a remote refresh.
  u.w.Step();
  EXPECT_FALSE(u.spa->adsEntryFeeButton->gameObject().activeSelf());
  EXPECT_FALSE(u.spa->adsTipsButton->gameObject().activeSelf());
}

TEST(spaUpgradeControllerTest, ClosingAsksForAnInterstitialOnlyWhenThePacingFlagIsSet) {
  SpaWorld u("0");
  AdController* ads = ads::Controller();
  ASSERT_NE(ads, nullptr);
  AdsTimer* timer = AdsTimer::Instance();
  ASSERT_NE(timer, nullptr);
  // Cleared first, so an empty value after the first closing proves that no interstitial was
  // requested.
  ads->_currentInterPlacements.clear();
  timer->isRequestedInterstitialAd = false;
  u.spa->OpenSpaPanel();
  EXPECT_TRUE(u.spa->spaPanelAnim->GetBool("isOpen"));
  u.spa->CloseSpaPanel();
  EXPECT_FALSE(u.spa->spaPanelAnim->GetBool("isOpen"));
  EXPECT_EQ(ads->_currentInterPlacements, "");
  timer->isRequestedInterstitialAd = true;
  u.spa->OpenSpaPanel();
  u.spa->CloseSpaPanel();
  EXPECT_EQ(ads->_currentInterPlacements, "spa_upgrade_closed");
}

// A price rounded beyond the 32-bit range keeps growing as the same product instead of wrapping
// round to a negative number, and stays an amount that reads back.
TEST(spaUpgradeControllerTest, PricesBeyondThe32BitRangeKeepGrowing) {
  struct Case {
    double price;
    float coof;
    double next;
  };
  // In single precision 2147483647 becomes 2147483648, so the expected product is formed in float
  // and only then widened.
  const double past32Bits = static_cast<double>(1.1999998f * 2147483648.0f);
  // Doubling 3e38 exceeds what a float can hold, so that product needs double precision. At 1e300
  // the price no longer grows and comes back unchanged.
  for (const Case& c : {Case{100, 2, 200}, Case{2147483647, 1.1999998f, past32Bits},
                        Case{3e9, 2, 6e9}, Case{3e38, 2, 6e38}, Case{1e300, 2, 1e300}}) {
    double next = spaUpgradeController::NextPrice(c.price, c.coof);
    EXPECT_DOUBLE_EQ(next, c.next) << c.price;
    EXPECT_GE(next, c.price);
    // The fallback of -1 makes a text that cannot be parsed fail the comparison.
    EXPECT_DOUBLE_EQ(amount::Parse(amount::Format(next)).value_or(-1), next) << "reads back";
  }
  EXPECT_GT(past32Bits, 2147483647.0);
  SpaWorld u("1E+40");
  Stats& s = u.w.stats();
  // Twice this price is 4,000,000,000, above the signed 32-bit maximum of 2,147,483,647. The panel
  // shortens it to 4,000 millions.
  s.spaEntryFeePrice = "2000000000";
  s.spaEntryPriceCoof = 2;
  u.spa->UpgradeFee(false);
  EXPECT_EQ(s.spaEntryFeePrice, "4000000000");
  u.w.Step();
  EXPECT_EQ(u.panel().reputationPrice->text, "4,000M");
}

}  // namespace
