/*
 * Drives the simulated ad SDK with a hand-moved clock and checks which callbacks reach a listener,
 * and in what order. A call on the SDK object queues its answer; nothing is heard until the clock
 * has moved far enough and the main-thread queue is run. The recorder turns callbacks into text
 * lines, so a test can compare a whole exchange at once. The environment tests build their own
 * objects, because the variable has to be set before the SDK object is constructed.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/MainThreadQueue.h"
#include "platform/SimulatedMediation.h"

namespace {

using engine::TimeSpan;

// Every callback as a line: "RewardedLoaded rv".
class Recorder : public platform::MediationSdk::Listener {
 public:
  std::vector<std::string> seen;
  // Stays empty until the initialized callback arrives, so no answer can be told apart from an
  // answer of false.
  std::optional<bool> consentApplies;
  void OnSdkInitialized(const platform::MediationConfiguration& c) override {
    seen.push_back("Initialized");
    consentApplies = c.consentDialogApplies;
  }
  void OnRewardedAdLoaded(std::string_view id) override { Add("RewardedLoaded", id); }
  void OnRewardedAdLoadFailed(std::string_view id, int) override { Add("RewardedLoadFailed", id); }
  void OnRewardedAdDisplayed(std::string_view id) override { Add("RewardedDisplayed", id); }
  void OnRewardedAdFailedToDisplay(std::string_view id, int) override {
    Add("RewardedFailedToDisplay", id);
  }
  void OnRewardedAdReceivedReward(std::string_view id, std::string_view, int) override {
    Add("Reward", id);
  }
  void OnRewardedAdHidden(std::string_view id) override { Add("RewardedHidden", id); }
  void OnInterstitialLoaded(std::string_view id) override { Add("InterLoaded", id); }
  void OnInterstitialDisplayed(std::string_view id) override { Add("InterDisplayed", id); }
  void OnInterstitialHidden(std::string_view id) override { Add("InterHidden", id); }
  void OnBannerAdLoaded(std::string_view id) override { Add("BannerLoaded", id); }

 private:
  void Add(const char* what, std::string_view id) {
    seen.push_back(std::string(what) + " " + std::string(id));
  }
};

class SimulatedAds : public ::testing::Test {
 protected:
  SimulatedAds() : queue(&clock), ads(queue, platform::PlatformKind::Android) {
    unsetenv("THERMAE_SIM_ADS");
    ads.AddListener(&recorder);
    ads.AttachScene(&scene);
    ads.SetSdkKey("key");
  }
  // The recorder is declared last and so destroyed first; unregistering here, while both objects
  // are alive, keeps the SDK from holding a pointer to a dead listener.
  ~SimulatedAds() override { ads.RemoveListener(&recorder); }
  // Moving the clock delivers nothing by itself; running the queue afterwards is what makes the
  // callbacks that have come due.
  void Pass(double seconds) {
    clock.Advance(TimeSpan::FromSeconds(seconds));
    queue.RunDue();
  }
  // Leaves "Initialized" and "RewardedLoaded rv" in the recorder, which is why callers clear it
  // before comparing exact lists.
  void StartAndLoadRewarded() {
    ads.Initialize();
    Pass(platform::SimulatedMediation::kInitializeDelay);
    ads.LoadRewardedAd("rv");
    Pass(platform::SimulatedMediation::kLoadDelay);
  }
  // Objects of that name without a Button are skipped; the result is null when none has one.
  engine::Button* OverlayButton(const char* name) {
    for (engine::GameObject* o : scene.FindAllByName(name))
      if (auto* b = o->GetComponent<engine::Button>()) return b;
    return nullptr;
  }

  engine::LogCapture quiet;
  engine::Scene scene;
  // Declaration order matters: the queue takes the clock's address and the SDK object takes the
  // queue, so each must be built before its user and outlive it.
  platform::ManualClock clock;
  platform::MainThreadQueue queue;
  platform::SimulatedMediation ads;
  Recorder recorder;
};

TEST_F(SimulatedAds, AdsLoadAShortWhileAfterTheyAreAsked) {
  ads.Initialize();
  EXPECT_TRUE(recorder.seen.empty());
  Pass(0.5);
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"Initialized"});
  ads.LoadRewardedAd("rv");
  ads.LoadRewardedAd("rv");  // one load at a time
  // A tenth of a second short of the load delay: 1.4 leaves the ad unready, and the further 0.1
  // completes 1.5.
  Pass(1.4);
  EXPECT_FALSE(ads.IsRewardedAdReady("rv"));
  Pass(0.1);
  EXPECT_TRUE(ads.IsRewardedAdReady("rv"));
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Initialized", "RewardedLoaded rv"}));
}

TEST_F(SimulatedAds, WatchingToTheEndGrantsTheRewardBeforeTheAdCloses) {
  StartAndLoadRewarded();
  recorder.seen.clear();
  ads.ShowRewardedAd("rv");
  EXPECT_TRUE(ads.adShowing());
  EXPECT_FALSE(ads.IsRewardedAdReady("rv")) << "shown ads are used up";
  ASSERT_NE(OverlayButton("WatchToEnd"), nullptr);
  ASSERT_NE(OverlayButton("CloseEarly"), nullptr);
  // The clock stands still from the show to the last check, so display, reward and hide carry no
  // delay of their own.
  queue.RunDue();
  OverlayButton("WatchToEnd")->Click();
  queue.RunDue();
  EXPECT_EQ(recorder.seen,
            (std::vector<std::string>{"RewardedDisplayed rv", "Reward rv", "RewardedHidden rv"}));
  EXPECT_FALSE(ads.adShowing());
}

TEST_F(SimulatedAds, ClosingEarlyGrantsNothing) {
  StartAndLoadRewarded();
  recorder.seen.clear();
  ads.ShowRewardedAd("rv");
  queue.RunDue();
  OverlayButton("CloseEarly")->Click();
  queue.RunDue();
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"RewardedDisplayed rv", "RewardedHidden rv"}));
}

TEST_F(SimulatedAds, ItCanBeToldToFailLoadsOrDisplays) {
  ads.SetFailLoads(true);
  ads.Initialize();
  Pass(0.5);
  ads.LoadRewardedAd("rv");
  Pass(1.5);
  EXPECT_EQ(recorder.seen.back(), "RewardedLoadFailed rv");
  EXPECT_FALSE(ads.IsRewardedAdReady("rv"));

  // With loads allowed again, the display switch is the only failure left on.
  ads.SetFailLoads(false);
  ads.SetFailDisplays(true);
  ads.LoadRewardedAd("rv");
  Pass(1.5);
  ads.ShowRewardedAd("rv");
  queue.RunDue();
  EXPECT_EQ(recorder.seen.back(), "RewardedFailedToDisplay rv");
  EXPECT_FALSE(ads.adShowing());
}

TEST_F(SimulatedAds, ShowingAnAdThatIsNotLoadedFailsToDisplay) {
  ads.Initialize();
  Pass(0.5);
  ads.ShowRewardedAd("rv");
  queue.RunDue();
  EXPECT_EQ(recorder.seen.back(), "RewardedFailedToDisplay rv");
}

TEST_F(SimulatedAds, TheBannerIsAStripWhileShown) {
  ads.Initialize();
  Pass(0.5);
  // Creating a banner also loads it, with no separate request, but its scene object appears only
  // once it is shown.
  ads.CreateBanner("banner", platform::BannerPosition::BottomCenter);
  Pass(1.5);
  EXPECT_EQ(recorder.seen.back(), "BannerLoaded banner");
  EXPECT_TRUE(scene.FindAllByName("SimulatedBanner").empty());
  ads.ShowBanner("banner");
  ASSERT_EQ(scene.FindAllByName("SimulatedBanner").size(), 1u);
  EXPECT_TRUE(scene.FindAllByName("SimulatedBanner")[0]->activeSelf());
  ads.HideBanner("banner");
  // Hiding deactivates the object instead of destroying it, so the lookup by name still finds it.
  EXPECT_FALSE(scene.FindAllByName("SimulatedBanner")[0]->activeSelf());
}

TEST_F(SimulatedAds, NothingReachesAListenerThatWasRemoved) {
  ads.Initialize();
  // Removed while the initialized callback is still pending, so delivery must go by the listeners
  // present when it runs. The fixture's destructor removes the same listener again, which must
  // therefore be harmless.
  ads.RemoveListener(&recorder);
  Pass(1);
  EXPECT_TRUE(recorder.seen.empty());
}

TEST(SimulatedAdsEnvironment, TheEnvironmentCanAskForFailures) {
  setenv("THERMAE_SIM_ADS", "fail-loads", 1);
  platform::ManualClock clock;
  platform::MainThreadQueue queue(&clock);
  platform::SimulatedMediation ads(queue, platform::PlatformKind::Ios);
  // Cleared straight after construction, yet the load below must still fail: the setting is taken
  // in by the constructor.
  unsetenv("THERMAE_SIM_ADS");
  Recorder recorder;
  ads.AddListener(&recorder);
  engine::LogCapture quiet;
  ads.Initialize();
  clock.Advance(TimeSpan::FromSeconds(0.5));
  queue.RunDue();
  ads.LoadInterstitial("inter");
  clock.Advance(TimeSpan::FromSeconds(1.5));
  queue.RunDue();
  // The recorder keeps no line for a failed interstitial load, so the outcome is read from
  // readiness once 0.5 + 1.5 seconds have passed.
  EXPECT_FALSE(ads.IsInterstitialReady("inter"));
  ads.RemoveListener(&recorder);
}

// The simulated player lives where consent is asked, unless told otherwise; on iOS the SDK's own
// consent flow waits to be shown once, Android has none.
TEST(SimulatedAdsEnvironment, ConsentAppliesUnlessToldOtherwise) {
  engine::LogCapture quiet;
  for (const char* env : {"", "fail-loads,no-consent"}) {
    setenv("THERMAE_SIM_ADS", env, 1);
    platform::ManualClock clock;
    platform::MainThreadQueue queue(&clock);
    platform::SimulatedMediation ios(queue, platform::PlatformKind::Ios);
    platform::SimulatedMediation android(queue, platform::PlatformKind::Android);
    unsetenv("THERMAE_SIM_ADS");
    Recorder recorder;
    ios.AddListener(&recorder);
    ios.Initialize();
    clock.Advance(TimeSpan::FromSeconds(platform::SimulatedMediation::kInitializeDelay));
    queue.RunDue();
    // The expected value comes from the first character of env: the list naming no-consent starts
    // with a letter, which gives false.
    EXPECT_EQ(recorder.consentApplies, std::optional<bool>(!*env)) << env;
    ios.RemoveListener(&recorder);
    EXPECT_EQ(ios.ConsentFlowStatus(), 0);
    // The status changes within this call, without running the queue.
    ios.ShowConsentFlow();
    EXPECT_EQ(ios.ConsentFlowStatus(), 1);
    EXPECT_EQ(android.ConsentFlowStatus(), -1);
  }
}

}  // namespace
