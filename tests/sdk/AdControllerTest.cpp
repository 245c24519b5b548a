/*
 * Drives the ad controller through a simulated world and checks what it returns, which mediation
 * calls it makes and when its callbacks run. A test sets readiness flags, remote values, store
 * keys or the static timers, asks for an ad, then fires mediation events in the place of the real
 * SDK. Simulated time is advanced by hand, so the 15 s pacing, the one-second connection watcher
 * and the retry delays can be checked just before and just after they fall due. Timers and some
 * callback lists are static on AdController, so tests set the timers and remove their static
 * listeners themselves.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Log.h"
#include "sdk/AdController.h"
#include "sdk/DebugAdVideo.h"
#include "sdk/NoConnectionWindow.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

namespace {

using platform::MediationSdk;
using platform::PlatformKind;

// Every call of a rewarded result callback.
struct Results {
  std::vector<bool> calls;
  // The returned function captures this, so the Results object must stay alive and in place for as
  // long as the controller may still call it.
  std::function<void(bool)> Callback() {
    return [this](bool r) { calls.push_back(r); };
  }
};

// A phone whose services have all started, online, with the mediation listener in place.
class PhoneAds : public ::testing::Test {
 protected:
  // The listener is added after the services are up, so raised holds only the changes that come
  // later, during the test body.
  void SetUp() override {
    world.Start();
    world.BringUpServices();
    internet = AdController::InternetChanges.AddListener([this](bool s) { raised.push_back(s); });
  }
  // InternetChanges is static and outlives the fixture, while the lambda writes to raised through
  // this. Left registered, it would write into a destroyed object during a later test.
  void TearDown() override { AdController::InternetChanges.RemoveListener(internet); }

  void Fire(const std::function<void(MediationSdk::Listener&)>& fn) { world.mediation().Fire(fn); }
  AdController& ads() { return world.ads(); }

  // The second value is the connection: true here, false in the offline tests further down.
  SdkTestWorld world{{PlatformKind::Android, true}};
  std::vector<bool> raised;
  int internet = 0;
};

// Plays three endings of a rewarded ad. The result does not come with the reward event but when
// the ad closes, or at once when it fails to display, and it is true only if the reward event came
// before the closing.
TEST_F(PhoneAds, RewardedResultFollowsTheRewardEventAndRaisesInternetChanges) {
  struct Case {
    const char* name;
    bool rewardBeforeHidden;
    bool failToDisplay;
    bool expected;
  } cases[] = {
      {"closed early", false, false, false},
      {"watched to the end", true, false, true},
      {"failed to display", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.mediation().rewardedReady = true;
    Results results;
    // Cleared for each case, so that the true looked for below must come from this showing and not
    // from an earlier one.
    raised.clear();
    ASSERT_TRUE(ads().ShowRewardAd(results.Callback(), "level_up_reward"));
    EXPECT_EQ(world.mediation().calls.back(), "ShowRewardedAd android-rewarded");
    EXPECT_TRUE(results.calls.empty()) << "nothing before the ad closes";
    if (c.failToDisplay) {
      // The failure is the only event before the result is checked: neither a displayed nor a
      // hidden event comes, yet the caller must still get its answer, which is false.
      Fire(
          [](MediationSdk::Listener& l) { l.OnRewardedAdFailedToDisplay("android-rewarded", -1); });
    } else {
      Fire([](MediationSdk::Listener& l) { l.OnRewardedAdDisplayed("android-rewarded"); });
      if (c.rewardBeforeHidden)
        Fire([](MediationSdk::Listener& l) {
          l.OnRewardedAdReceivedReward("android-rewarded", "coins", 1);
        });
      Fire([](MediationSdk::Listener& l) { l.OnRewardedAdHidden("android-rewarded"); });
    }
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(results.calls.size(), 1u);
    EXPECT_EQ(results.calls[0], c.expected);
    EXPECT_NE(std::find(raised.begin(), raised.end(), true), raised.end());
    // A stray late event reaches nobody: the callback ran once.
    Fire([](MediationSdk::Listener& l) { l.OnRewardedAdHidden("android-rewarded"); });
    EXPECT_EQ(results.calls.size(), 1u);
  }
}

// When ShowRewardAd returns false the callback is dropped for good, so a caller has to act on the
// return value and must not wait for a result.
TEST_F(PhoneAds, AFalseResultNeverCallsBack) {
  world.mediation().rewardedReady = false;
  Results results;
  EXPECT_FALSE(ads().ShowRewardAd(results.Callback(), "fly_bonus"));
  EXPECT_EQ(world.mediation().CountCalls("ShowRewardedAd"), 0);
  // Events of some other ad do not reach the refused request.
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdReceivedReward("android-rewarded", "c", 1); });
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdHidden("android-rewarded"); });
  // Gives a callback that was merely delayed a second to appear before the list is checked.
  world.Run(1);
  EXPECT_TRUE(results.calls.empty());
}

// The mediation events name only the ad unit, so the controller has to remember the placement from
// the request and add it to the analytics events itself.
TEST_F(PhoneAds, RewardedEventsGoToAnalyticsWithThePlacement) {
  world.mediation().rewardedReady = true;
  ads().ShowRewardAd([](bool) {}, "offline_reward");
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdDisplayed("android-rewarded"); });
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdReceivedReward("android-rewarded", "c", 1); });
  std::vector<std::string> names;
  for (const auto& e : world.analytics().events) {
    names.push_back(e.name);
    // Finding the text at position 0 is a prefix test. It picks out the rewarded events; the
    // others in the list need no placement.
    if (e.name.rfind("VX_Rewarded_", 0) == 0) {
      auto has = std::find(e.parameters.begin(), e.parameters.end(),
                           std::pair<std::string, std::string>("Placement_ID", "offline_reward"));
      EXPECT_NE(has, e.parameters.end()) << e.name;
    }
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "VX_Rewarded_TryOpen"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "VX_Rewarded_Open"), names.end());
  // The whole list is compared, so a second attribution event for the same ad would fail here as
  // well.
  EXPECT_EQ(world.scripted().attribution->events, std::vector<std::string>{"af_ad_watch"});
}

// The world is started but BringUpServices is not called. Both kinds of ad claim to be ready, so
// the refusals can only come from the mediation SDK not having started.
TEST(AdControllerPhone, NothingShowsBeforeTheMediationSdkHasStarted) {
  SdkTestWorld world({PlatformKind::Ios, true});
  world.Start();
  world.mediation().rewardedReady = true;
  world.mediation().interstitialReady = true;
  Results results;
  EXPECT_FALSE(world.ads().isAvailableReward());
  EXPECT_FALSE(world.ads().ShowRewardAd(results.Callback(), "fly_bonus"));
  EXPECT_FALSE(world.ads().ShowInterstitialAd("open_floor"));
  // CountCalls accepts part of a recorded call, so "Show" covers rewarded ads and interstitials
  // alike.
  EXPECT_EQ(world.mediation().CountCalls("Show"), 0);
  // Two things are already done by Start: the do-not-sell setting is the very first mediation
  // call, and the controller's one listener is in place before the SDK reports that it is up.
  EXPECT_EQ(world.mediation().calls[0], "SetDoNotSell false");
  EXPECT_EQ(world.mediation().listenerCount(), 1u);
}

// Pacing: everything allows an interstitial, then one condition at a time does not.
TEST_F(PhoneAds, InterstitialConditionsOneByOne) {
  // 16 s takes both pacing clocks past their 15 s limit.
  world.Run(16);
  world.mediation().interstitialReady = true;
  // Marks the store review as already requested. Otherwise, from its level on, the review would
  // take the interstitial's place and the request would return false for that reason.
  world.store().SetInt("VX_RatingRequest", 1);
  struct Case {
    const char* name;
    std::function<void(SdkTestWorld&)> change;
  } cases[] = {
      {"all hold", [](SdkTestWorld&) {}},
      {"ads disabled", [](SdkTestWorld& w) { w.store().SetInt("VX_saveAdsStatus", 0); }},
      {"remote switch off",
       [](SdkTestWorld& w) { w.remote().remote["ads_interAdEnable"] = "false"; }},
      {"level below the minimum",
       [](SdkTestWorld& w) {
         w.remote().remote["ads_minGameLevelForInterAd"] = "3";
         w.agent().GameLevelNumber(2);
       }},
      {"too soon after a rewarded ad", [](SdkTestWorld&) { AdController::TimerFromLastRV = 14; }},
      {"too soon after an interstitial", [](SdkTestWorld&) { AdController::TimerForInter = 14; }},
      {"none loaded", [](SdkTestWorld& w) { w.mediation().interstitialReady = false; }},
  };
  // Only case 0 leaves every condition fulfilled, so it is the one that must start an ad.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Back to the state that allows it.
    world.store().SetInt("VX_saveAdsStatus", 1);
    world.remote().remote.clear();
    world.agent().GameLevelNumber(0);
    AdController::TimerFromLastRV = AdController::TimerForInter = 20;
    world.mediation().interstitialReady = true;
    // Runs after the reset above, which would otherwise undo it. Each case thus breaks a single
    // condition, such as one clock at 14 against a limit of 15 while the other stays at 20.
    c.change(world);
    // Delivers the edited remote values and applies them before the request. Without this the two
    // remote cases would be judged on the values of the case before.
    world.remote().CompleteFetches();
    world.agent().RemoteConfig->ApplyRemoteData();
    // Recorded calls pile up over the cases, so the count is compared with its value just before
    // the request.
    int shown = world.mediation().CountCalls("ShowInterstitial");
    int closed = 0;
    bool started = ads().ShowInterstitialAd([&closed] { ++closed; }, "level_up_closed");
    EXPECT_EQ(started, i == 0);
    EXPECT_EQ(world.mediation().CountCalls("ShowInterstitial"), shown + (i == 0 ? 1 : 0));
    if (started)
      Fire([](MediationSdk::Listener& l) { l.OnInterstitialHidden("android-interstitial"); });
    else
      Fire([](MediationSdk::Listener& l) { l.OnInterstitialHidden("android-interstitial"); });
    EXPECT_EQ(closed, started ? 1 : 0) << "a refused request drops its closing callback";
  }
}

// With a minimum of 3, level 2 is refused and level 3 accepted. The clocks stand beyond 15 s and
// the review is marked as done, so the level alone decides.
TEST_F(PhoneAds, MinimumLevelIsInclusive) {
  world.store().SetInt("VX_RatingRequest", 1);
  world.remote().remote["ads_minGameLevelForInterAd"] = "3";
  world.remote().CompleteFetches();
  world.Run(16);
  world.mediation().interstitialReady = true;
  world.agent().GameLevelNumber(2);
  EXPECT_FALSE(ads().ShowInterstitialAd("open_floor"));
  world.agent().GameLevelNumber(3);
  EXPECT_TRUE(ads().ShowInterstitialAd("open_floor"));
}

TEST_F(PhoneAds, FirstInterstitialWaitsFifteenSecondsAfterLaunchAndAfterARewardedAd) {
  world.mediation().interstitialReady = true;
  world.Run(14.8);  // launch plus the services' start: 14 whole seconds counted
  EXPECT_FALSE(ads().ShowInterstitialAd("open_floor"));
  // Brings the time to the full 15 s, and the limit itself is already enough.
  world.Run(0.2);
  EXPECT_TRUE(ads().ShowInterstitialAd("open_floor"));
  Fire([](MediationSdk::Listener& l) { l.OnInterstitialHidden("android-interstitial"); });
  EXPECT_EQ(AdController::TimerForInter, 0);

  // A rewarded ad displayed 15 s into the interstitial clock's next round.
  world.Run(20);
  // The interstitial clock is at about 20 by now, so 14 s later only the rewarded ad's own clock
  // can refuse. That clock restarts when the ad is displayed; no hidden event is fired here. One
  // more second brings it to 15.
  world.mediation().rewardedReady = true;
  ASSERT_TRUE(ads().ShowRewardAd([](bool) {}, "fly_bonus"));
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdDisplayed("android-rewarded"); });
  world.Run(14);
  EXPECT_GE(AdController::TimerForInter, 15);
  EXPECT_FALSE(ads().ShowInterstitialAd("open_floor")) << "within 15 s of the rewarded ad";
  world.Run(1);
  EXPECT_TRUE(ads().ShowInterstitialAd("open_floor"));
}

// The wait doubles with each failure and stops growing at 32 s: six failures in a row wait 2, 4,
// 8, 16, 32 and 32 s.
TEST_F(PhoneAds, LoadFailuresRetryAfterGrowingDelaysUntilAnInterstitialLoads) {
  world.Run(1);
  auto loads = [&] { return world.mediation().CountCalls("LoadInterstitial"); };
  // Checks a delay from both sides. For 4 s, no load may happen in the first 3.95 s and exactly
  // one must have happened by 4.05 s.
  auto expectReloadAfter = [&](double seconds) {
    int before = loads();
    world.Run(seconds - 0.05);
    EXPECT_EQ(loads(), before) << "too early, waiting " << seconds;
    world.Run(0.1);
    EXPECT_EQ(loads(), before + 1) << "waiting " << seconds;
  };
  for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 32.0}) {
    Fire(
        [](MediationSdk::Listener& l) { l.OnInterstitialLoadFailed("android-interstitial", 204); });
    expectReloadAfter(delay);
  }
  // The counter goes on after the delay has reached its ceiling.
  EXPECT_EQ(ads().retryAttempt, 6);
  // Rewarded failures count too, but only an interstitial load starts over.
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdLoaded("android-rewarded"); });
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdLoadFailed("android-rewarded", 204); });
  // The rewarded load left the count at six, so this seventh failure still waits 32 s; had the
  // count started over, the wait would be 2 s. The reload counted here is an interstitial one,
  // although a rewarded ad failed.
  expectReloadAfter(32);
  Fire([](MediationSdk::Listener& l) { l.OnInterstitialLoaded("android-interstitial"); });
  EXPECT_EQ(ads().retryAttempt, 0);
  Fire([](MediationSdk::Listener& l) { l.OnInterstitialLoadFailed("android-interstitial", 204); });
  expectReloadAfter(2);
}

// Every event is fired twice, but only a change of availability is reported: two loads give one
// true, two failures one false.
TEST_F(PhoneAds, RewardedAvailabilityCallbacksReportLoadsAndLosses) {
  std::vector<bool> instance, statics;
  ads().isAvailableRewardAction.AddListener([&](bool v) { instance.push_back(v); });
  int id =
      AdController::isAvailableRVStaticAction.AddListener([&](bool v) { statics.push_back(v); });
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdLoaded("android-rewarded"); });
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdLoaded("android-rewarded"); });
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdLoadFailed("android-rewarded", 1); });
  Fire([](MediationSdk::Listener& l) { l.OnRewardedAdLoadFailed("android-rewarded", 1); });
  EXPECT_EQ(instance, (std::vector<bool>{true, false}));
  EXPECT_EQ(statics, (std::vector<bool>{true, false}));
  // The static list outlives this test while the lambda refers to a local vector, so it has to be
  // removed by its id. The other list belongs to the controller instance.
  AdController::isAvailableRVStaticAction.RemoveListener(id);
}

TEST_F(PhoneAds, DisablingAdsHidesTheBannerAndRefusesInterstitialsButNotRewardedAds) {
  EXPECT_EQ(world.mediation().CountCalls("CreateBanner android-banner"), 1);
  // The banner is created while the services start, but it is shown only once it has loaded.
  Fire([](MediationSdk::Listener& l) { l.OnBannerAdLoaded("android-banner"); });
  EXPECT_TRUE(ads().isShowBanner);
  EXPECT_EQ(world.mediation().CountCalls("ShowBanner"), 1);

  world.store().SetInt("VX_RatingRequest", 1);
  world.Run(16);
  world.mediation().interstitialReady = world.mediation().rewardedReady = true;
  ads().SetEnableStatus(false);
  // The default passed is 1, so a 0 can only be a value that was really stored.
  EXPECT_EQ(world.store().GetInt("VX_saveAdsStatus", 1), 0);
  EXPECT_EQ(world.mediation().CountCalls("HideBanner"), 1);
  EXPECT_FALSE(ads().isShowBanner);
  EXPECT_FALSE(ads().ShowInterstitialAd("open_floor"));
  EXPECT_TRUE(ads().ShowRewardAd([](bool) {}, "fly_bonus"));
  // New remote values do not bring the banner back.
  ads().UpdateBanner();
  EXPECT_EQ(world.mediation().CountCalls("ShowBanner"), 1);
  ads().SetEnableStatus(true);
  EXPECT_EQ(world.mediation().CountCalls("ShowBanner"), 2);
}

TEST_F(PhoneAds, AFailedBannerIsDestroyedAndCreatedAgainASecondLater) {
  // The flag drops and the old banner is destroyed at once, while the new one waits: still one
  // creation after 0.9 s, two after 1.1 s.
  Fire([](MediationSdk::Listener& l) { l.OnBannerAdLoadFailed("android-banner", 204); });
  EXPECT_FALSE(ads().isBanner);
  EXPECT_EQ(world.mediation().CountCalls("DestroyBanner"), 1);
  world.Run(0.9);
  EXPECT_EQ(world.mediation().CountCalls("CreateBanner"), 1);
  world.Run(0.2);
  EXPECT_EQ(world.mediation().CountCalls("CreateBanner"), 2);
}

TEST_F(PhoneAds, DestroyingTheControllerRemovesItsCallbacks) {
  EXPECT_EQ(world.mediation().listenerCount(), 1u);
  world.scene.Destroy(world.agent().gameObject());
  // The scene gets one step to carry out the destruction. A listener left behind would be called
  // by the next mediation event on an object that no longer exists.
  world.Step();
  EXPECT_EQ(world.mediation().listenerCount(), 0u);
}

// Offline, availability is reported as true although no ad can be shown. This keeps the button
// usable, so that a press can bring up the window; ShowRewardAd still returns false and drops the
// callback.
TEST(AdControllerOffline, RewardButtonsStayOnAndAPressOpensOneNoConnectionWindow) {
  SdkTestWorld world({PlatformKind::Android, false});
  world.Start();
  world.BringUpServices();
  AdController& ads = world.ads();
  EXPECT_TRUE(ads.isAvailableReward());
  Results results;
  EXPECT_FALSE(ads.ShowRewardAd(results.Callback(), "fly_bonus"));
  // A second press straight after the first, with no time passing between them, must not lead to a
  // second window.
  EXPECT_FALSE(ads.ShowRewardAd(results.Callback(), "fly_bonus"));
  world.Run(1);
  ASSERT_NE(NoConnectionWindow::Instance(), nullptr);
  EXPECT_EQ(world.scene.FindAllByName("NoConnectionWindow").size(), 1u);
  EXPECT_TRUE(results.calls.empty());
  EXPECT_EQ(world.mediation().CountCalls("ShowRewardedAd"), 0);
}

// The watcher's looks fall at about 1 s and 2 s. The new connection is still unseen after 0.5 s
// and known after 1.1 s, and its loss is picked up by 2.1 s.
TEST(AdControllerOffline, ConnectionChangesAreReportedOnceASecond) {
  SdkTestWorld world({PlatformKind::Android, false});
  world.Start();
  std::vector<bool> raised;
  int id = AdController::InternetChanges.AddListener([&](bool s) { raised.push_back(s); });
  world.net.reachable = true;
  world.Run(0.5);
  EXPECT_FALSE(AdController::isInternetConnection) << "the watcher looks once a second";
  world.Run(0.6);
  EXPECT_TRUE(AdController::isInternetConnection);
  world.net.reachable = false;
  world.Run(1);
  // The lambda refers to the local vector, so it has to leave the static list before the test
  // returns.
  AdController::InternetChanges.RemoveListener(id);
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

// Off phones: the test ad screens stand in for the ads.
class DesktopAds : public ::testing::Test {
 protected:
  void SetUp() override { world.Start(); }
  // Returns null when there is no test screen or it has no such button, so the tests check the
  // result before they press.
  engine::Button* ButtonNamed(std::string_view name) {
    DebugAdVideo* screen = DebugAdVideo::Instance();
    engine::GameObject* o = screen ? UtilityTools::GetObject(&screen->gameObject(), name) : nullptr;
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  SdkTestWorld world;
};

TEST_F(DesktopAds, TheTestRewardedScreenShowsThePlacementAndReportsEitherButton) {
  AdController& ads = world.ads();
  EXPECT_TRUE(ads.isAvailableReward());
  for (bool withReward : {true, false}) {
    Results results;
    ASSERT_TRUE(ads.ShowRewardAd(results.Callback(), "roulette_ads_free_spin"));
    DebugAdVideo* screen = DebugAdVideo::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->gameObject().activeInHierarchy());
    EXPECT_TRUE(screen->RewardedGO->activeSelf());
    EXPECT_FALSE(screen->InterstitialGO->activeSelf());
    EXPECT_EQ(screen->PlacementAdText->text, "roulette_ads_free_spin");
    world.Step();
    engine::Button* close = ButtonNamed(withReward ? "GN_CloseTrue" : "GN_CloseFalse");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->Click());
    EXPECT_EQ(results.calls, std::vector<bool>{withReward});
    // Closing switches the object off without destroying it, so the pointer can still be read here
    // and the next round can open the screen again.
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(AdController::TimerFromLastRV, 0);
  }
}

// The result does not arrive inside ShowRewardAd: the list is still empty after 0.08 s and holds
// true after 0.13 s. Callers therefore get the return value first and the result later, as with a
// displayed ad.
TEST_F(DesktopAds, WithoutTestScreensTheRewardIsGrantedATenthOfASecondLater) {
  world.agent().Settings->ShowTestAdVideo = false;
  Results results;
  ASSERT_TRUE(world.ads().ShowRewardAd(results.Callback(), "fly_bonus"));
  world.Run(0.08);
  EXPECT_TRUE(results.calls.empty());
  world.Run(0.05);
  EXPECT_EQ(results.calls, std::vector<bool>{true});
}

TEST_F(DesktopAds, TestInterstitialsFollowThePacingClocks) {
  AdController& ads = world.ads();
  // Both clocks start with the run, so the first 15 s refuse a test interstitial just as they
  // refuse a real one.
  EXPECT_FALSE(ads.isAvailableInterstitial());
  int closed = 0;
  EXPECT_FALSE(ads.ShowInterstitialAd([&] { ++closed; }, "spa_upgrade_closed"));
  world.Run(15);
  ASSERT_TRUE(ads.ShowInterstitialAd([&] { ++closed; }, "spa_upgrade_closed"));
  DebugAdVideo* screen = DebugAdVideo::Instance();
  EXPECT_TRUE(screen->InterstitialGO->activeSelf());
  EXPECT_FALSE(screen->RewardedGO->activeSelf());
  world.Step();
  ASSERT_NE(ButtonNamed("GN_CloseInter"), nullptr);
  ButtonNamed("GN_CloseInter")->Click();
  // One and not two: the callback of the request refused at the start was dropped, not kept for
  // this ad.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(AdController::TimerForInter, 0);
  // Without the pacing switch the clocks are not asked.
  world.agent().Settings->InterstitialIntervalTimer = false;
  // The interstitial clock was set back to 0 by the close just above, so this would be refused if
  // the interval still counted.
  EXPECT_TRUE(ads.ShowInterstitialAd("spa_upgrade_closed"));
  // Disabled ads: no test interstitial either.
  ads.SetEnableStatus(false);
  EXPECT_FALSE(ads.ShowInterstitialAd("spa_upgrade_closed"));
}

TEST_F(DesktopAds, NoMediationCallsOffPhones) {
  // Three seconds give delayed and once-a-second work time to show itself. The whole call list has
  // to stay empty, not just the show calls.
  world.Run(3);
  EXPECT_TRUE(world.mediation().calls.empty());
  EXPECT_EQ(world.mediation().listenerCount(), 0u);
}

}  // namespace
