/*
 * Tests the ad entry points that the game's screens call, from readiness and rewarded ads to the
 * debug button, against a simulated SDK world. The phone tests share a fixture that starts the
 * world and its services; they set the fake mediation's readiness, fire its listener events by
 * hand and then check callbacks, money and stored values. The other tests build a world of their
 * own and check the timer, the readiness object across a scene load, and how a press is told from
 * a drag.
 */
#include <gtest/gtest.h>

#include "ads/AdsTimer.h"
#include "ads/DBButtonController.h"
#include "ads/MyMaxMediation.h"
#include "ads/RewardHelper.h"
#include "ads/ShowAds.h"
#include "economy/GameController.h"
#include "economy/Utility.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/VeltrixSettings.h"
#include "state/Stats.h"

namespace {

using platform::PlatformKind;

// The services come up after the world has started, and each test gets a fresh world.
class PhoneEntryPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    world.BringUpServices();
  }
  // The marketing-video switch on, as the scene builder copies it from the economy loop's object.
  void MarketingVideoOn() {
    // A fatal failure in a helper ends only the helper, but it does so before the null instance is
    // used.
    ASSERT_NE(MyMaxMediation::Instance(), nullptr);
    MyMaxMediation::Instance()->forMarketingDebug = true;
  }
  SdkTestWorld world{{PlatformKind::Android, true}};
};

TEST_F(PhoneEntryPoints, ReadinessFollowsTheRewardedAdOrTheMarketingSwitch) {
  EXPECT_FALSE(ShowAds::IsRewardAdReady());
  EXPECT_FALSE(Utility::ButtonAvailable());
  EXPECT_FALSE(RewardHelper::IsRewardAdAvailable());
  world.mediation().rewardedReady = true;
  EXPECT_TRUE(ShowAds::IsRewardAdReady());
  EXPECT_TRUE(Utility::ButtonAvailable());
  // The ad is taken away again, so the switch alone must account for the readiness that follows.
  world.mediation().rewardedReady = false;
  MarketingVideoOn();
  EXPECT_TRUE(ShowAds::IsRewardAdReady()) << "every ad button on, nothing loaded";
  EXPECT_TRUE(Utility::ButtonAvailable());
}

TEST_F(PhoneEntryPoints, RewardedCallsThroughTheMediationEntryPoint) {
  std::vector<bool> results;
  MyMaxMediation::ShowRewardAd([&](bool r) { results.push_back(r); }, "fly_bonus");
  // Even an ad's end, followed by a second of running, must not wake the callback of a request
  // that was never shown.
  world.mediation().Fire([](auto& l) { l.OnRewardedAdHidden("android-rewarded"); });
  world.Run(1);
  EXPECT_TRUE(results.empty()) << "nothing ready: never called back";
  EXPECT_EQ(world.mediation().CountCalls("ShowRewardedAd"), 0);

  MarketingVideoOn();
  MyMaxMediation::ShowRewardAd([&](bool r) { results.push_back(r); }, "fly_bonus");
  // The single entry belongs to the second call, so the first request's callback has stayed silent
  // here too.
  EXPECT_EQ(results, std::vector<bool>{true}) << "at once, without an ad";
  EXPECT_EQ(world.mediation().CountCalls("ShowRewardedAd"), 0);
}

TEST_F(PhoneEntryPoints, ARewardForAnAdIsPaidOnlyWhenEarned) {
  // The balance is set both in the live stats and in the store, since the test reads it back
  // through both.
  Stats::getInstanse().money = "100";
  world.store().SetString("money", "100");
  engine::GameObject& panelObject = world.scene.CreateObject("Panel");
  engine::Animator& panel = panelObject.AddComponent<engine::Animator>();
  Utility::isActive = true;
  world.mediation().rewardedReady = true;
  engine::LogCapture log;

  // The ad closes without a reward event, so the attempt is logged as failed and the balance stays
  // at 100.
  RewardHelper::AddRewardForAds(50, "offline_reward", &panel);
  world.mediation().Fire([](auto& l) { l.OnRewardedAdHidden("android-rewarded"); });
  EXPECT_TRUE(log.Contains("Report Score failed"));
  EXPECT_EQ(RewardHelper::GetCurrentMoney(), 100);

  RewardHelper::AddRewardForAds(50, "offline_reward", &panel);
  // The reward event comes before the closing one, and this time the 50 is paid: 100 + 50 = 150.
  world.mediation().Fire([](auto& l) { l.OnRewardedAdReceivedReward("android-rewarded", "c", 1); });
  world.mediation().Fire([](auto& l) { l.OnRewardedAdHidden("android-rewarded"); });
  EXPECT_EQ(RewardHelper::GetCurrentMoney(), 150);
  EXPECT_EQ(Stats::getInstanse().money, "150");
  EXPECT_FALSE(panel.GetBool("isOpen"));
  EXPECT_FALSE(Utility::isActive);
  EXPECT_FALSE(world.store().HasPendingWrites()) << "flushed";

  world.mediation().rewardedReady = false;
  // The first attempt logged the same message, which would satisfy the check below if it stayed.
  log.Clear();
  RewardHelper::AddRewardForAds(50, "offline_reward", nullptr);
  EXPECT_TRUE(log.Contains("Report Score failed")) << "not started";
}

TEST(AdsTimerTest, InterstitialRequestsAreOnOnceTheTimerIsLookedUp) {
  SdkTestWorld world;
  world.Start();
  ASSERT_NE(AdsTimer::Instance(), nullptr);
  EXPECT_TRUE(AdsTimer::Instance()->isRequestedInterstitialAd);
}

TEST(ShowAdsTest, OneReadinessObjectSurvivesASceneLoad) {
  SdkTestWorld world;
  world.Start();
  ShowAds* first = ShowAds::Instance();
  ASSERT_NE(first, nullptr);
  world.scene.LoadScene(0);
  // The step lets the loaded scene run once before the instance is compared and counted.
  world.Step();
  EXPECT_EQ(ShowAds::Instance(), first);
  EXPECT_EQ(world.scene.FindObjectsOfType<ShowAds>().size(), 1u);
}

// Held 0.9 s the button clicks; held 1.1 s it moves and does not.
TEST(DBButtonControllerTest, AShortPressClicksAndALongOneDrags) {
  SdkTestWorld world;
  world.Start();
  engine::GameObject& canvas = world.scene.CreateUIObject("Canvas");
  canvas.rectTransform()->SetSize({720, 1280});
  canvas.rectTransform()->SetAnchors({0, 0});
  canvas.rectTransform()->SetPivot({0, 0});
  engine::GameObject& o = world.scene.CreateUIObject("DebugButton", &canvas);
  o.rectTransform()->Place({0.5f, 0.5f}, {100, 100});
  engine::Button& button = o.AddComponent<engine::Button>();
  DBButtonController& drag = o.AddComponent<DBButtonController>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  // Both passes use the same button, and nothing puts it back in between. The short press must
  // come first, or it would find the button already at the dragged place.
  for (double hold : {0.9, 1.1}) {
    SCOPED_TRACE(hold);
    clicks = 0;
    drag.OnPointerDown();
    world.Run(hold);
    drag.OnDrag({100, 200});
    drag.OnPointerUp();
    // The click is made by hand right after the release, when a long press must still be holding
    // it back.
    button.Click();  // the release over the button
    bool dragged = hold > 1;
    EXPECT_EQ(clicks, dragged ? 0 : 1);
    // The button is anchored at the middle of the 720 by 1280 canvas, so the pointer at (100, 200)
    // gives 100 - 360 = -260 and 200 - 640 = -440. After the short press the two must differ.
    EXPECT_EQ(o.rectTransform()->anchoredPosition() == engine::Vector2(-260, -440), dragged);
    EXPECT_FALSE(drag._isDrag);
    EXPECT_EQ(o.transform().localScale().x, 1);
    // The button has this long after the release to accept clicks again.
    world.Run(0.15);
    EXPECT_TRUE(button.interactable);
  }
}

}  // namespace
