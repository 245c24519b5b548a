/*
 * Drives the floor upgrade panel through a whole simulated game. Each test seeds a store with
 * money and optional presets, runs a frame so that the controller exists, opens a floor and then
 * buys directly, by tap or as an advertisement's reward. A purchase changes the floor's record and
 * the store at once, while buttons and several labels are refreshed by the panel's loop, so tests
 * step a frame before reading those. The direct purchase calls do not check the balance; that
 * check belongs to the buttons. Remote settings are shared by all worlds, so tests that alter them
 * put them back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/RemoteConfig.h"
#include "ads/ShowAds.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "floors/FloorWorld.h"
#include "floors/employerScript.h"
#include "state/AmountText.h"
#include "upgrades/UpgradeController.h"

namespace {

// Gives a saved value as text whatever its type: an entry with no text is read as an integer, so a
// level of 10 comes back as "10". A missing key gives an empty string.
std::string Saved(platform::MemoryStore& store, const std::string& key) {
  for (const auto& e : store.SavedEntries())
    if (e.key == key) return e.textValue.empty() ? std::to_string(e.intValue) : e.textValue;
  return {};
}

// The game on a store with `money` coins, one frame run: the panel's controller is registered.
struct UpgradeWorld {
  explicit UpgradeWorld(const std::string& money, const FloorWorld::Preset& more = {})
      : w([money, more](platform::KeyValueStore& s) {
          // Money is written first, so a preset that also sets it wins.
          s.SetString("money", money);
          if (more) more(s);
        }) {
    w.Step();
  }
  UpgradeController& up() { return *UpgradeController::instance(); }
  GeneratedUI::UpgradePanel& panel() { return UIManager::Instance()->upgradePanel; }
  // Opens the panel and lets its loop run one pass.
  void Open(int stage) {
    up().OpenStagePanel(stage);
    w.Step();
  }
  FloorWorld w;
};

TEST(UpgradeControllerTest, FloorZeroPricesFromAFreshRecordFollowTheFallingMultipliers) {
  UpgradeWorld u("1E+30");
  u.Open(0);
  const std::vector<std::string> entry = {"100",
                                          "200",
                                          "379.999995231628",
                                          "683.999973297119",
                                          "1162.79990568161",
                                          "1860.47973819734",
                                          "2790.71938550954",
                                          "3907.00674049775",
                                          "5079.10811059498"};
  // Each price is the last one times a multiplier that starts at 2 and falls by 0.1 with each
  // purchase: 100 x 2 = 200, then 200 x 1.9 in single precision gives 379.999995231628. The ninth
  // purchase uses about 1.2. ASSERT stops at the first wrong price, since all later ones derive
  // from it.
  for (size_t i = 0; i < entry.size(); ++i) {
    ASSERT_EQ(u.w.stats().stage(0).FeePrice, entry[i]) << "purchase " << i;
    u.up().UpgradeEntryFee(false);
  }
  // The multiplier stopped one single-precision step below 1.2.
  EXPECT_FLOAT_EQ(u.w.stats().stage(0).FeePriceCoof, 1.1999998f);
  // The single-precision multiplier is widened before the product. Writing 1.2 as a double here
  // would give different digits from the saved price.
  double next = 5079.10811059498 * static_cast<double>(1.1999998f);
  EXPECT_EQ(u.w.stats().stage(0).FeePrice, amount::Format(next));

  const std::vector<std::string> capacity = {"200", "379.999995231628", "683.999973297119",
                                             "1162.79990568161"};
  // Capacity starts one step lower, at 1.9: 200 becomes 380, 684, 1163 and so on, with the small
  // single-precision error kept in the text.
  for (size_t i = 0; i < capacity.size(); ++i) {
    ASSERT_EQ(u.w.stats().stage(0).CapacityPrice, capacity[i]) << "purchase " << i;
    u.up().UpgradeCapacity(false);
  }
  EXPECT_FLOAT_EQ(u.w.stats().stage(0).CapCoof, 1.5999999f);
  EXPECT_EQ(u.w.stats().stage(0).CapacityPrice,
            amount::Format(1162.79990568161 * static_cast<double>(1.5999999f)));
  // Every purchase is saved at once.
  EXPECT_EQ(Saved(u.w.store(), "stage0CapacityPrice"), u.w.stats().stage(0).CapacityPrice);
  // Nine fee purchases on top of level 1 make 10; four capacity purchases on top of 1 make 5, and
  // the places that may be opened rise with them.
  EXPECT_EQ(Saved(u.w.store(), "fee0UpgradeLvl"), "10");
  EXPECT_EQ(Saved(u.w.store(), "stage0Capacity"), "5");
  EXPECT_EQ(Saved(u.w.store(), "stage0PlacesCanBeOpened"), "5");
}

TEST(UpgradeControllerTest, ThePanelShowsTheFeeTipsAndPricesOfTheChosenFloor) {
  UpgradeWorld u("50");
  u.Open(0);
  GeneratedUI::UpgradePanel& p = u.panel();
  EXPECT_EQ(p.stageName->text, "HOT TUBS");
  EXPECT_EQ(p.entryFeeValue->text, "20 COINS");
  EXPECT_EQ(p.personnelValue->text, "0 COINS PER TIP");
  EXPECT_EQ(p.capacityValue->text, "1");
  EXPECT_EQ(p.maxCapacityValue->text, "/6 CUSTOMERS");
  EXPECT_EQ(p.entryFeePrice->text, "100");
  EXPECT_EQ(p.personelPrice->text, "110");
  EXPECT_EQ(p.capacityPrice->text, "200");
  EXPECT_TRUE(Utility::isActive);
  u.up().UpgradeEntryFee(false);
  EXPECT_EQ(p.entryFeeValue->text, "22 COINS");  // 10 percent on the hot tubs
  EXPECT_EQ(u.w.stats().money, "-50") << "the purchase itself does not check the balance";

  u.w.stats().lvl = 10;
  u.w.stats().stage(1).PlacesOpened = 1;
  u.Open(1);
  EXPECT_EQ(p.stageName->text, "SAUNA");
  EXPECT_EQ(p.maxCapacityValue->text, "/8 CUSTOMERS");
  u.up().UpgradeEntryFee(false);
  EXPECT_EQ(p.entryFeeValue->text, "45 COINS");  // 50 percent on every other floor

  // Closing must also clear the shared active flag that opening set, not just hide the panel.
  u.up().CloseStageUpgradePanel();
  EXPECT_FALSE(u.up().IsPanelOpen());
  EXPECT_FALSE(Utility::isActive);
}

TEST(UpgradeControllerTest, TheTipShownLeavesOutTheSpaWideTipsWhichTheFloorAdds) {
  // The floor's own 5 percent of the 100 fee gives the 5 coins shown. The floor itself pays 5 + 15
  // = 20 percent, hence 20 coins.
  UpgradeWorld u("0", [](platform::KeyValueStore& s) {
    FloorWorld::OpenAtStart(s, 8, 1, 60);  // the rest room: a base fee of 100
    s.SetFloat("stage8TipsPercent", 5);
    s.SetFloat("spaTipsPercent", 15);
  });
  u.Open(8);
  EXPECT_EQ(u.panel().entryFeeValue->text, "100 COINS");
  EXPECT_EQ(u.panel().personnelValue->text, "5 COINS PER TIP");
  EXPECT_EQ(u.w.Floor(8).stageTips, "20");
}

TEST(UpgradeControllerTest, BuyButtonsNeedMoreThanThePriceExceptCapacity) {
  struct Case {
    const char* money;
    bool entry, personnel, capacity;
  };
  // Prices are 100, 110 and 200. Exactly 100 does not enable the fee and exactly 110 does not
  // enable personnel, but exactly 200 enables capacity, and 199.9 falls short of it.
  for (const Case& c : {Case{"100", false, false, false}, Case{"110", true, false, false},
                        Case{"200", true, true, true}, Case{"199.9", true, true, false}}) {
    UpgradeWorld u(c.money);
    u.Open(0);
    EXPECT_EQ(u.up().entryFeeUp->interactable, c.entry) << c.money;
    EXPECT_EQ(u.up().personnelUp->interactable, c.personnel) << c.money;
    EXPECT_EQ(u.up().capacityUp->interactable, c.capacity) << c.money;
  }
}

TEST(UpgradeControllerTest, ATapIsCheckedAgainSoTwoTapsInOneFrameBuyOnce) {
  // Enough for one capacity purchase at 200 but not for two, so a second one would show as a
  // capacity of 3 and a negative balance.
  UpgradeWorld u("300");
  u.Open(0);
  ASSERT_TRUE(u.up().capacityUp->interactable);
  u.w.Run(1);  // the panel's opening animation ends
  engine::Vector2 at = u.up().capacityUp->gameObject().rectTransform()->CanvasRect().center();
  // Both taps are queued before the next frame, so the button is still enabled when they arrive.
  // The first leaves 100, and the second must be refused on that new balance.
  u.w.world().input().TapCanvas(at);
  u.w.world().input().TapCanvas(at);
  u.w.Step();
  EXPECT_EQ(u.w.stats().stage(0).Capacity, 2);
  EXPECT_EQ(u.w.stats().money, "100");
}

TEST(UpgradeControllerTest, LimitsShowMaxAndHideTheAdvertisedButtons) {
  // The remote settings are static and outlive the test, so they are copied here and restored at
  // the end.
  RemoteData saved = RemoteConfig::remoteData;
  RemoteConfig::remoteData.hotTubsFrequency = -1;  // every level offers the advertised variant
  for (int floor : {0, 1}) {
    int limit = UpgradeController::CapacityLimit(floor);
    UpgradeWorld u("1E+20", [floor, limit](platform::KeyValueStore& s) {
      FloorWorld::OpenAtStart(s, floor, 1, 10);
      std::string n = std::to_string(floor);
      // Everything starts one step below its limit, so a single purchase of each kind reaches it:
      // level 29 becomes 30, and capacity becomes the floor's limit.
      s.SetInt("stage" + n + "Capacity", limit - 1);
      s.SetInt("fee" + n + "UpgradeLvl", 29);
      s.SetInt("stage" + n + "TipsLvl", 29);
    });
    // Set again once the world is built, so the value holds whatever start-up did to the shared
    // settings.
    RemoteConfig::remoteData.hotTubsFrequency = -1;
    u.Open(floor);
    EXPECT_TRUE(u.up().adsCapacityUp->gameObject().activeSelf());
    EXPECT_TRUE(u.up().adsEntryFeeUp->gameObject().activeSelf());
    // Being offered and being usable are separate: the button is visible at this level, but it can
    // be pressed only while a rewarded advertisement is ready.
    EXPECT_EQ(u.up().adsEntryFeeUp->interactable, ShowAds::IsRewardAdReady());
    u.up().UpgradeCapacity(false);
    u.up().UpgradeEntryFee(false);
    u.up().UpgradePersoneel(false);
    // The loop needs a pass to turn the prices into MAX and to hide the advertised buttons.
    u.w.Step();
    EXPECT_EQ(u.w.stats().stage(floor).Capacity, limit);
    for (engine::Text* t : {u.panel().capacityPrice.Get(), u.panel().entryFeePrice.Get(),
                            u.panel().personelPrice.Get()})
      EXPECT_EQ(t->text, "MAX") << "floor " << floor;
    for (engine::Button* b :
         {u.up().capacityUp.Get(), u.up().entryFeeUp.Get(), u.up().personnelUp.Get()})
      EXPECT_FALSE(b->interactable);
    for (engine::Button* b :
         {u.up().adsCapacityUp.Get(), u.up().adsEntryFeeUp.Get(), u.up().adsPersonnelUp.Get()})
      EXPECT_FALSE(b->gameObject().activeSelf());
  }
  RemoteConfig::remoteData = saved;
}

TEST(UpgradeControllerTest, TheAdvertisedEntryFeeFollowsTheRemoteRhythm) {
  RemoteData saved = RemoteConfig::remoteData;
  UpgradeWorld u("0");
  RemoteConfig::remoteData.hotTubsFrequency = 3;
  u.Open(0);
  std::vector<int> offered;
  // The offer is read before the level is raised, so each pass tests the current level. With a
  // frequency of 3 it appears at 3, 6 and 9, and ten free purchases from level 1 end at 11.
  for (int level = 1; level <= 10; ++level) {
    if (u.up().adsEntryFeeUp->gameObject().activeSelf()) offered.push_back(u.up().EntryFeeLvl);
    u.up().IsAdsUpgradeEntry(true);  // a completed advertisement: the next level, free
    // Without this frame the button would still show the offer for the previous level.
    u.w.Step();
  }
  EXPECT_EQ(offered, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(u.w.stats().money, "0");
  EXPECT_EQ(u.w.stats().stage(0).UpgradeLvl, 11);
  RemoteConfig::remoteData = saved;
}

TEST(UpgradeControllerTest, AnAdvertisementNotCompletedChangesNothing) {
  UpgradeWorld u("500");
  u.Open(0);
  engine::LogCapture log;
  u.up().IsAdsUpgradeEntry(false);
  u.up().IsAdsUpgradePersonell(false);
  u.up().IsAdsUpgradeCapacityl(false);
  // One message for each of the three refused rewards; the levels and money below must stay as
  // they began.
  EXPECT_EQ(log.Count("Report Score failed"), 3u);
  const Stats::Floor& f = u.w.stats().stage(0);
  EXPECT_EQ(f.UpgradeLvl, 1);
  EXPECT_EQ(f.TipsLvl, 1);
  EXPECT_EQ(f.Capacity, 1);
  EXPECT_EQ(u.w.stats().money, "500");
}

TEST(UpgradeControllerTest, TheFirstPersonnelPurchaseHiresTheEmployeeAndTurnsTheIcon) {
  UpgradeWorld u("1000");
  u.Open(0);
  EXPECT_EQ(u.panel().personelArrow->sprite, "icon/plus");
  EXPECT_FALSE(u.w.Floor(0).employerScript);
  u.up().UpgradePersoneel(false);
  u.w.Step();
  EXPECT_TRUE(u.w.Floor(0).employerScript);
  EXPECT_EQ(u.panel().personelArrow->sprite, "icon/arrow_up");
  EXPECT_EQ(u.panel().personnelValue->text, "1 COINS PER TIP");  // 5 percent of 20
  // The first hire costs 110, so 1000 becomes 890.
  EXPECT_EQ(u.w.stats().money, "890");
  u.up().UpgradePersoneel(false);
  u.w.Step();
  // A second purchase raises the tips but must not add another employee to the scene.
  EXPECT_EQ(u.w.scene().FindObjectsOfType<employerScript>().size(), 1u) << "hired once";
}

TEST(UpgradeControllerTest, ACapacityPurchaseOffersTheNextPlaceToOpen) {
  UpgradeWorld u("1000");
  u.Open(0);
  stageController& floor = u.w.Floor(0);
  // Places count from 0, and a capacity of 1 covers only the first. Raising it to 2 unlocks index
  // 1 and leaves index 2 shut until another purchase.
  ASSERT_FALSE(floor.addButtons[1]->interactable);
  u.up().UpgradeCapacity(false);
  EXPECT_TRUE(floor.addButtons[1]->interactable);
  EXPECT_FALSE(floor.addButtons[2]->interactable);
  floor.AddPlace(1);
  EXPECT_EQ(u.w.stats().stage(0).PlacesOpened, 2);
}

TEST(UpgradeControllerTest, AFloorsUpgradeButtonOpensThePanelForThatFloor) {
  UpgradeWorld u("0");
  engine::Button* button = u.w.Floor(0).upgradeButton.Get();
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_TRUE(u.up().IsPanelOpen());
  EXPECT_EQ(u.up().stageChoosen, 0);
  // The preset here gives only money, so floor 3 has not been opened.
  EXPECT_FALSE(u.w.Floor(3).upgradeButton->IsInteractable()) << "a locked floor's stays shut";
}

}  // namespace
