/*
 * Follows the map that switches between two houses, and the income that depends on it. The house
 * on screen pays into money and the other one into its bank; while the map is open both pay into
 * their banks. Picking a house moves the camera, makes it the current one and offers its bank,
 * which is then collected plainly or doubled through an advertisement. The tests press the real
 * buttons by invoking onClick and run frames where a result comes later.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/RewardedCall.h"
#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "economy/LocationScript.h"
#include "economy/UIManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "floors/FloorWorld.h"

namespace {

// These helpers ask for the instance at each call, since several tests build more than one world
// and a kept reference would outlive its own. They need a living world: the pointer is not
// checked.
UIManager& Ui() { return *UIManager::Instance(); }
LocationScript& Location() { return *LocationScript::Instance(); }
HouseMoney& Banks() { return *HouseMoney::Instance(); }
bool MapShown() { return Ui().locationPanel.currentAnimator->GetBool("IsShow"); }
bool MapButtonShown() { return Ui().sideBoostButtonPanel.openLocation->activeSelf(); }
bool CloseShown() { return Ui().locationPanel.closePanel->gameObject().activeSelf(); }
// The camera's x tells which house is in view: 0 for the first, kSecondHouseX for the second.
float CameraX(FloorWorld& w) { return engine::Camera::Main(w.scene())->transform().position().x; }

// A game at `level` with the first house's floor 0 and, from level 30, the second house's
// floor 5 open.
FloorWorld::Preset AtLevel(int level, const std::string& money = "0") {
  // Captures by value, because the preset runs after this function has returned. Floor 5 has to be
  // opened by hand from level 30 on, as such a record starts beyond the level-up that opens it.
  return [level, money](platform::KeyValueStore& s) {
    s.SetInt("lvl", level);
    s.SetString("money", money);
    if (level >= 30) FloorWorld::OpenAtStart(s, 5, 1, level);
  };
}

TEST(LocationTest, TheMapButtonShowsFromTheMapLevelAndTheSecondHouseStaysShutBelowItsLevel) {
  {
    FloorWorld w(AtLevel(4));
    w.Run(0.5);
    EXPECT_FALSE(MapButtonShown());
  }
  // Both ends of the range in which the map can be opened but the second house is still shut.
  for (int level : {5, 29}) {
    FloorWorld w(AtLevel(level));
    w.Run(0.5);
    ASSERT_TRUE(MapButtonShown()) << level;
    Ui().sideBoostButtonPanel.openLocationButton->onClick.Invoke();
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Location().building2->color, Location().colorOff);
    EXPECT_TRUE(CloseShown());
    // With the map open no house is current, so no income goes straight to money.
    EXPECT_EQ(Banks().currentHouseId, -1);
    Ui().locationPanel.house2Button->onClick.Invoke();
    EXPECT_TRUE(MapShown()) << "the second house cannot be picked yet";
    // The refused pick changes neither the house nor the camera, and the map stays open.
    EXPECT_EQ(LocationScript::HouseId, 0);
    EXPECT_FLOAT_EQ(CameraX(w), 0);
    // Closing the map goes back to the house on screen: its income goes to money again.
    Ui().locationPanel.closePanel->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(MapShown());
    EXPECT_EQ(Banks().currentHouseId, 0);
  }
}

TEST(LocationTest, ReachingTheSecondHouseOpensTheMapOnceAndMustBeAnswered) {
  FloorWorld w(AtLevel(29));
  w.Run(0.5);
  EXPECT_FALSE(Location().mapOpen());
  w.economy().LevelUpOpen();  // level 30
  // The map opens in the frame after the level-up, not within the call.
  w.Step();
  ASSERT_TRUE(Location().mapOpen());
  EXPECT_TRUE(MapShown());
  // Without a close button the only way out is to pick a house.
  EXPECT_FALSE(CloseShown());
  EXPECT_EQ(Location().building2->color, Location().colorOn);
  Ui().locationPanel.house2Button->onClick.Invoke();
  EXPECT_FALSE(Location().mapOpen());
  EXPECT_EQ(LocationScript::HouseId, 1);
  EXPECT_FLOAT_EQ(CameraX(w), LocationScript::kSecondHouseX);
  EXPECT_EQ(Banks().currentHouseId, 1);
  // A further second at level 30 would show the map opening again if reaching the level were not
  // remembered.
  w.Run(1);
  EXPECT_FALSE(Location().mapOpen()) << "once";
  Location().ChangeLocation(0);
  EXPECT_FLOAT_EQ(CameraX(w), 0);
}

TEST(LocationTest, StartingPastTheSecondHouseShowsTheButtonWithoutOpeningTheMap) {
  // Level 30 was passed before this start, so nothing is reached now and the map must not open by
  // itself.
  FloorWorld w(AtLevel(35));
  w.Run(0.5);
  EXPECT_TRUE(MapButtonShown());
  EXPECT_TRUE(Location().isButtonEnabled);
  EXPECT_FALSE(Location().mapOpen());
  EXPECT_EQ(Banks().currentHouseId, 0);
}

TEST(LocationTest, WhileTheMapIsOpenEveryPaymentGoesToTheBanksAndAPickOffersTheBank) {
  FloorWorld w(AtLevel(31, "5"));
  w.Step();
  GameController& gc = w.economy();
  gc.TakeProfit("70", 1);  // the second house, off screen: its bank
  // House 0 is on screen: 5 + 20 = 25 in money, while the 70 above went to the other bank.
  gc.TakeProfit("20", 0);
  EXPECT_EQ(w.stats().money, "25");
  Location().OpenMap();
  gc.TakeProfit("20", 0);
  gc.TakeProfit("70", 1);
  EXPECT_EQ(w.stats().money, "25");
  EXPECT_DOUBLE_EQ(Banks().Bank(0), 20);
  // 70 from before the map was opened and 70 from while it was open.
  EXPECT_DOUBLE_EQ(Banks().Bank(1), 140);

  // The buttons count from one and the houses from zero: house1Button picks house 0, whose bank
  // holds 20.
  Ui().locationPanel.house1Button->onClick.Invoke();
  GeneratedUI::HouseRewardPanel& payout = Ui().houseRewardPanel;
  ASSERT_TRUE(Banks().offerOpen());
  EXPECT_TRUE(payout.currentAnimator->GetBool("IsShow"));
  EXPECT_EQ(payout.description->text, "INCOME:");
  EXPECT_EQ(payout.moneyText->text, "20");
  payout.closeButton->onClick.Invoke();
  payout.closeButton->onClick.Invoke();  // a second press pays nothing
  EXPECT_EQ(w.stats().money, "45");
  EXPECT_DOUBLE_EQ(Banks().Bank(0), 0);
  EXPECT_FALSE(Banks().offerOpen());
  // The emptied bank is saved at once, so a restart cannot pay it out again.
  EXPECT_EQ(w.store().GetString("houseMoney0"), "0");
  EXPECT_FALSE(payout.currentAnimator->GetBool("IsShow"));

  // The house on screen pays straight into money; a bank of 0 offers nothing.
  Location().OpenMap();
  Ui().locationPanel.house1Button->onClick.Invoke();
  EXPECT_FALSE(Banks().offerOpen());
}

TEST(LocationTest, TheDoubledPayoutPaysTwiceTheBankForAnAdvertisementNumberedFromOne) {
  FloorWorld w(AtLevel(31));
  w.Step();
  w.economy().TakeProfit("70", 1);
  w.Run(1.5);  // the ad controller has checked the connection
  Location().OpenMap();
  Ui().locationPanel.house2Button->onClick.Invoke();
  ASSERT_TRUE(Banks().offerOpen());
  AdController* ads = ads::Controller();
  ASSERT_NE(ads, nullptr);
  Ui().houseRewardPanel.collectX2->onClick.Invoke();
  // The placement uses the house number plus one, so house 1 appears as house_2.
  EXPECT_EQ(ads->_currentRewardPlacements, "house_2_ads_double_take_profit");
  engine::GameObject* granted = w.scene().Find("GN_CloseTrue");
  ASSERT_NE(granted, nullptr) << "the desktop's test advertisement";
  granted->GetComponent<engine::Button>()->onClick.Invoke();
  // The reward comes some frames after the button press: 70 * 2 = 140.
  w.Run(0.5);
  EXPECT_EQ(w.stats().money, "140");
  EXPECT_DOUBLE_EQ(Banks().Bank(1), 0);
  EXPECT_FALSE(Banks().offerOpen());

  // House 0 doubles at the placement numbered 1.
  Location().OpenMap();
  // Paid while the map is open so that it lands in bank 0; an empty bank would bring no offer to
  // double.
  w.economy().TakeProfit("20", 0);
  Ui().locationPanel.house1Button->onClick.Invoke();
  Ui().houseRewardPanel.collectX2->onClick.Invoke();
  EXPECT_EQ(ads->_currentRewardPlacements, "house_1_ads_double_take_profit");
}

TEST(LocationTest, ANotCompletedAdvertisementLeavesTheOfferOpen) {
  FloorWorld w(AtLevel(31));
  w.Step();
  w.economy().TakeProfit("70", 1);
  w.Run(1.5);
  // Opens the offer directly, without going through the map.
  Banks().ShowProfit(1);
  Ui().houseRewardPanel.collectX2->onClick.Invoke();
  engine::LogCapture log;
  engine::GameObject* closed = w.scene().Find("GN_CloseFalse");
  ASSERT_NE(closed, nullptr);
  closed->GetComponent<engine::Button>()->onClick.Invoke();
  w.Run(0.5);
  EXPECT_TRUE(log.Contains("Report Score failed"));
  // The bank's 70 is still unspent, so the player can try again or take the plain payout, as the
  // last lines do.
  EXPECT_TRUE(Banks().offerOpen());
  EXPECT_EQ(w.stats().money, "0");
  Ui().houseRewardPanel.closeButton->onClick.Invoke();
  EXPECT_EQ(w.stats().money, "70") << "the plain payout still works";
}

// On a phone an app usually ends by being killed in the background: the banks are saved when it
// is sent there, not only at a regular quit.
TEST(LocationTest, BanksSurviveAKillAfterThePause) {
  // Outlives the first world, so the second can start from this copy alone.
  std::vector<platform::KeyValueStore::Entry> saved;
  {
    FloorWorld w(AtLevel(31));
    w.Step();
    w.economy().TakeProfit("70", 1);
    w.Step();
    bool before = false;
    for (const auto& e : w.store().SavedEntries()) before |= e.key == "houseMoney1";
    // Neither the payment nor a frame writes the bank, so an entry found later is the work of the
    // pause.
    EXPECT_FALSE(before);
    w.scene().NotifyPause(true);
    // Copied while the world still lives, so that a save at its regular end cannot make the test
    // pass.
    saved = w.store().SavedEntries();  // what a restart finds after the kill
  }
  FloorWorld again([&saved](platform::KeyValueStore& s) {
    // Replays each entry by its stored type, as the game reads integers, floats and texts through
    // separate calls.
    for (const auto& e : saved) {
      if (e.type == platform::KeyValueStore::Type::Int) s.SetInt(e.key, e.intValue);
      if (e.type == platform::KeyValueStore::Type::Float) s.SetFloat(e.key, e.floatValue);
      if (e.type == platform::KeyValueStore::Type::Text) s.SetString(e.key, e.textValue);
    }
  });
  again.Step();
  EXPECT_DOUBLE_EQ(Banks().Bank(1), 70);
}

}  // namespace
