/*
 * Checks the agent and the services hanging off it: its lifetime across scene loads and runs, the
 * tap gesture for debug mode, analytics events and the start of the outside services. Most tests
 * build an SdkTestWorld, call Start, and then complete the scripted services by hand to choose
 * when each becomes ready. What has to last from run to run lives in a memory store that is shared
 * between worlds. Anything read while the agent comes up, such as saved flags, must be in place
 * before Start.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "sdk/AnalyticsController.h"
#include "sdk/DebugController.h"
#include "sdk/FacebookController.h"
#include "sdk/FirebaseController.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

namespace {

using platform::PlatformKind;

TEST(VeltrixAgentTest, TheAgentIsCreatedOncePerRunEvenAfterItWasDestroyed) {
  SdkTestWorld world;
  world.Start();
  VeltrixAgent* agent = Veltrix::Agent();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent, VeltrixAgent::Instance());
  EXPECT_EQ(agent->gameObject().root().name(), "VeltrixAgent");
  EXPECT_TRUE(agent->gameObject().root().persistent());
  EXPECT_TRUE(agent->Ads && agent->Analytics && agent->RemoteConfig && agent->NetConnection &&
              agent->Settings && agent->SettingsRemoteConfig && agent->FacebookInit &&
              agent->FirebaseInit && agent->AppsFlyerInit);

  // With a live agent a second call changes nothing: the count stays the same as after Start.
  VeltrixAgent::Initialize();
  EXPECT_EQ(world.scene.FindAllByName("VeltrixAgent").size(), 2u) << "the parent and the agent";

  // The frame after Destroy lets the removal take effect. The refusal that follows shows that the
  // once-per-run mark outlives the agent.
  world.scene.Destroy(agent->gameObject().root());
  world.Step();
  engine::LogCapture log;
  VeltrixAgent::Initialize();
  EXPECT_EQ(VeltrixAgent::Instance(), nullptr);
  EXPECT_EQ(Veltrix::Agent(), nullptr);
  EXPECT_TRUE(log.Contains("VeltrixSDK (1.2.3): Veltrix.Agent cannot Instantiate."));
}

TEST(VeltrixAgentTest, TheAgentSurvivesASceneLoad) {
  SdkTestWorld world;
  world.Start();
  VeltrixAgent* agent = VeltrixAgent::Instance();
  // Loading scene 0 builds the SDK part again, so the test covers both halves: the persistent
  // agent stays, and no second one appears beside it.
  world.scene.LoadScene(0);
  world.Step();
  EXPECT_EQ(VeltrixAgent::Instance(), agent);
  EXPECT_EQ(world.scene.FindObjectsOfType<VeltrixAgent>().size(), 1u);
}

TEST(VeltrixAgentTest, GameLevelNumberIsSavedAcrossRuns) {
  // Worlds take this store as a raw pointer and do not own it, so it is declared first and
  // outlives both of them.
  auto store = platform::CreateMemoryStore();
  {
    SdkTestWorld world({}, store.get());
    world.Start();
    EXPECT_EQ(world.agent().GameLevelNumber(), 0) << "fresh install";
    world.agent().GameLevelNumber(12);
    EXPECT_EQ(world.agent().GameLevelNumber(), 12);
  }
  store->Save();
  SdkTestWorld next({}, store.get());
  next.Start();
  EXPECT_EQ(next.agent().GameLevelNumber(), 12);
}

TEST(VeltrixAgentTest, PauseNotificationsAreForwarded) {
  SdkTestWorld world;
  world.Start();
  std::vector<bool> seen;
  // The action is static while the lambda refers to a local vector, so the listener is removed
  // before the vector goes away.
  int id = VeltrixAgent::ApplicationPauseAction.AddListener([&](bool p) { seen.push_back(p); });
  world.scene.NotifyPause(true);
  world.scene.NotifyPause(false);
  VeltrixAgent::ApplicationPauseAction.RemoveListener(id);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(VeltrixAgentTest, VersionComparison) {
  struct Case {
    const char* version;
    bool needUpdate;
  } cases[] = {{"1.2.3", false},  {"1.2.4", true},  {"1.10.0", true}, {"1.2", false},
               {"1.2.3.0", true}, {"0.9.9", false}, {"2.0", true},    {"x.y", false}};
  engine::LogCapture quiet;
  for (const Case& c : cases)
    EXPECT_EQ(Veltrix::isNeedUpdate(c.version), c.needUpdate) << c.version;
}

// 720 × 1280 screen: 0.3 × 720 = 216 pixels of tolerance around each target.
class Gesture : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    engine::LogCapture quiet;
  }
  // Each tap is a press step and then a release step at the same point; the press is the one that
  // counts.
  void Taps(engine::Vector2 at, int n) {
    for (int i = 0; i < n; ++i) {
      world.agent().GestureStep(true, at);
      world.agent().GestureStep(false, at);
    }
  }
  // The y axis points up, so the top-left corner is (0, 1280). The points lie 10 or 20 pixels off
  // their targets on each axis, well inside the tolerance.
  const engine::Vector2 topLeft{10, 1270}, topRight{700, 1260}, centre{370, 650};
  SdkTestWorld world;
};

TEST_F(Gesture, FourFiveAndSixTapsAtTheCornersAndCentreTurnDebugModeOn) {
  Taps(topLeft, 4);
  Taps(topRight, 5);
  // Two finished corners are not enough; the mode changes with the last tap at the centre.
  EXPECT_FALSE(DebugController::isDebug());
  Taps(centre, 6);
  EXPECT_TRUE(DebugController::isDebug());
  EXPECT_EQ(world.store().GetInt("Veltrix_isDebug", 0), 1);
  // Again: saved off, but on for the rest of the run.
  Taps(topLeft, 4);
  Taps(topRight, 5);
  Taps(centre, 6);
  // The fallback is 1 here, so reading 0 proves that the key was written and is not just absent.
  EXPECT_EQ(world.store().GetInt("Veltrix_isDebug", 1), 0);
  EXPECT_TRUE(DebugController::isDebug());
}

TEST_F(Gesture, AFarTapStartsOverAndReleasesNeverCount) {
  // After 4 + 2 taps, the point (360, 300) is 360 pixels left of and 980 below the top-right
  // corner, far beyond 216. Without a restart, the three taps that follow would complete the five
  // and the centre would turn the mode on. After it, they are at the wrong corner for a first
  // stage.
  Taps(topLeft, 4);
  Taps(topRight, 2);
  Taps({360, 300}, 1);  // far from the top-right corner
  Taps(topRight, 3);
  Taps(centre, 6);
  EXPECT_FALSE(DebugController::isDebug());
  EXPECT_EQ(world.agent()._counGesture, 0);
  // Ten releases without a press leave the touch count at 0.
  for (int i = 0; i < 10; ++i) world.agent().GestureStep(false, topLeft);
  EXPECT_EQ(world.agent()._touchGesture, 0);
}

TEST_F(Gesture, TheCornersAreTheWindowsAtAnySize) {
  // A window of 540 x 960 pixels: 0.3 x 540 = 162 pixels of tolerance.
  world.input.SetWindowSize(540, 960);
  // In the default window a y of 950 would be 330 pixels below the top edge at 1280, outside its
  // 216. The tap counts just because the corner has moved to 960.
  Taps({10, 950}, 4);
  Taps({530, 950}, 5);
  Taps({270, 480}, 6);
  EXPECT_TRUE(DebugController::isDebug());
}

TEST_F(Gesture, TheRemoteSwitchCanForbidDebugMode) {
  world.remote().remote["debug_WindowEnable"] = "false";
  // Marked ready by hand on this desktop world, so that values are read from the service and not
  // from the defaults table.
  world.agent().FirebaseInit->isDone = true;
  world.agent().RemoteConfig->SetDefault();
  world.remote().Fetch(0, {});
  world.remote().CompleteFetches();
  world.remote().Activate();
  // The same taps that turn the mode on in the first gesture test, so the remote value alone makes
  // the difference.
  Taps(topLeft, 4);
  Taps(topRight, 5);
  Taps(centre, 6);
  EXPECT_FALSE(DebugController::isDebug());
}

TEST(DebugModeTest, ASavedModeIsDroppedWhenTheRemoteSwitchForbidsIt) {
  auto store = platform::CreateMemoryStore();
  store->SetInt("Veltrix_isDebug", 1);
  SdkTestWorld world({}, store.get());
  world.remote().remote["debug_WindowEnable"] = "false";
  world.remote().Fetch(0, {});
  world.remote().CompleteFetches();
  // Activated before Start, because the saved mode is judged while the agent comes up.
  world.remote().Activate();
  world.Start();
  EXPECT_FALSE(DebugController::isDebug());
  EXPECT_EQ(store->GetInt("Veltrix_isDebug", 1), 0);
}

TEST(DebugModeTest, AdLogLinesAreWrittenOnlyInDebugMode) {
  auto store = platform::CreateMemoryStore();
  store->SetInt("Veltrix_isDebug", 1);
  SdkTestWorld world({PlatformKind::Android, true}, store.get());
  world.Start();
  world.BringUpServices();
  std::vector<std::string> window;
  // The listener gets the bare text, while the log line carries the SDK prefix and version.
  world.ads().debugAdsLogAction.AddListener([&](const std::string& t) { window.push_back(t); });
  engine::LogCapture log;
  world.mediation().Fire([](auto& l) { l.OnInterstitialLoaded("android-interstitial"); });
  EXPECT_TRUE(log.Contains("VeltrixSDK (1.2.3): Interstitial: Ready"));
  EXPECT_EQ(window, std::vector<std::string>{"Interstitial: Ready"});
  // Debug mode does not reach the mediation SDK: its own verbose logging is still switched off.
  EXPECT_NE(std::find(world.mediation().calls.begin(), world.mediation().calls.end(),
                      "SetVerboseLogging false"),
            world.mediation().calls.end());
}

TEST(AnalyticsTest, AFreshInstallSendsTheFirstStartEventsOnceBothServicesAreReady) {
  auto store = platform::CreateMemoryStore();
  // The const_cast is needed because analytics() is not a const method; the events are only read.
  auto names = [](const SdkTestWorld& w) {
    std::vector<std::string> n;
    for (const auto& e : const_cast<SdkTestWorld&>(w).analytics().events) n.push_back(e.name);
    return n;
  };
  {
    SdkTestWorld world({PlatformKind::Android, true}, store.get());
    world.Start();
    // Events are not queued while the services are down. The exact list further down would show a
    // late delivery of this one.
    world.agent().Analytics->EventLevelStart(0);  // before the services: lost
    world.analytics().CompleteChecks(0);
    world.Run(0.5);
    EXPECT_TRUE(names(world).empty()) << "the social SDK is not ready yet";
    world.social().CompleteInitialization();
    world.Run(0.2);
    EXPECT_EQ(names(world),
              (std::vector<std::string>{"VX_InstallerPlace", "VX_First_Open", "VX_Session_Start"}));
    const auto& installer = world.analytics().events[0].parameters;
    EXPECT_EQ(installer[0],
              (std::pair<std::string, std::string>("InstallerName", "com.android.vending")));
    // Both services receive the three start events.
    EXPECT_EQ(world.social().events.size(), 3u);
  }
  store->Save();
  SdkTestWorld next({PlatformKind::Android, true}, store.get());
  next.Start();
  // No CompleteChecks call in this second run: the passed check was saved in the shared store. The
  // first-open and installer events are not repeated either.
  next.social().CompleteInitialization();
  next.Run(0.2);
  EXPECT_EQ(names(next), std::vector<std::string>{"VX_Session_Start"})
      << "the dependency check passed once: ready at once";
}

TEST(AnalyticsTest, EveryEventCarriesTheLevelAndTheGroupAsText) {
  SdkTestWorld world({PlatformKind::Ios, true});
  world.Start();
  // On iOS the social SDK is all that has to be completed here; the events flow with no
  // CompleteChecks call.
  world.social().CompleteInitialization();
  world.Run(0.2);
  world.agent().GameLevelNumber(7);
  // Drops the start events, so that index 0 below is the event under test.
  world.analytics().events.clear();
  world.social().events.clear();
  world.agent().Analytics->EventRewardSuggested("fly_bonus", 0);
  ASSERT_EQ(world.analytics().events.size(), 1u);
  EXPECT_EQ(world.analytics().events[0].name, "VX_Rewarded_Suggested");
  EXPECT_EQ(world.analytics().events[0].parameters,
            (platform::AnalyticsService::Parameters{
                {"Placement_ID", "fly_bonus"}, {"Level_Number", "7"}, {"AB", "Default"}}));
  ASSERT_EQ(world.social().events.size(), 1u);
  // The same level goes out in two types: the text "7" to analytics and the integer 7 to the
  // social SDK.
  EXPECT_EQ(std::get<int>(*world.social().events[0].parameters.Find("Level_Number")), 7);
}

TEST(AnalyticsTest, EventsSentAsTheServiceBecomesReadyCarryTheDefaultGroup) {
  SdkTestWorld world({PlatformKind::Android, true});
  world.Start();
  world.social().CompleteInitialization();
  world.Run(0.25);
  world.analytics().CompleteChecks(0);  // both waits end in the same frames
  world.Run(0.25);
  ASSERT_EQ(world.analytics().events.size(), 3u);
  // The group is the last parameter of each event, so back() finds it whatever comes before.
  for (const auto& e : world.analytics().events)
    EXPECT_EQ(e.parameters.back(), (std::pair<std::string, std::string>("AB", "Default")))
        << e.name;
}

TEST(AnalyticsTest, NothingIsSentOffPhones) {
  SdkTestWorld world;
  world.Start();
  // Longer than the 0.2 s in which the phone tests above see their start events arrive.
  world.Run(0.5);
  world.agent().Analytics->EventLevelComplete(0);
  EXPECT_TRUE(world.analytics().events.empty());
  EXPECT_TRUE(world.social().events.empty());
}

TEST(ServiceStartTest, IosAsksForTrackingAndPassesTheAnswerOn) {
  SdkTestWorld world({PlatformKind::Ios, true});
  world.Start();
  ASSERT_EQ(world.social().trackingRequests.size(), 1u);
  // The answer 2 clears isTracking and passes false to the tracking switch, while the audience
  // list still holds its single true.
  world.social().trackingRequests[0](2);
  EXPECT_FALSE(world.agent().FacebookInit->isTracking);
  EXPECT_EQ(world.social().trackingSwitches.back(), false);
  EXPECT_EQ(world.social().audienceTracking, std::vector<bool>{true});
}

TEST(ServiceStartTest, AndroidMakesNoTrackingCheck) {
  SdkTestWorld world({PlatformKind::Android, true});
  world.Start();
  world.social().CompleteInitialization();
  EXPECT_TRUE(world.social().trackingRequests.empty());
  EXPECT_TRUE(world.social().trackingSwitches.empty());
  EXPECT_TRUE(world.agent().FacebookInit->isTracking);
  EXPECT_EQ(world.social().activations, 1);
  // Going to the background adds no activation; the return adds the second one.
  world.scene.NotifyPause(true);
  world.scene.NotifyPause(false);
  EXPECT_EQ(world.social().activations, 2) << "every return records an activation";
}

TEST(UtilityToolsTest, GetObjectSearchesDepthFirstIncludingInactiveObjects) {
  engine::Scene scene;
  engine::GameObject& root = scene.CreateObject("root");
  engine::GameObject& a = scene.CreateObject("a", &root);
  engine::GameObject& target1 = scene.CreateObject("target", &a);
  // This match lies nearer to the root than the first one, so a breadth-first search would return
  // it. The expected result is the deeper one, under the inactive parent.
  scene.CreateObject("target", &root);
  a.SetActive(false);
  EXPECT_EQ(UtilityTools::GetObject(&root, "target"), &target1);
  EXPECT_EQ(UtilityTools::GetObject(&root, "root"), &root);
  EXPECT_EQ(UtilityTools::GetObject(&root, "none"), nullptr);
  // A null root is allowed and gives null, so callers may pass on the result of an earlier search.
  EXPECT_EQ(UtilityTools::GetObject(nullptr, "root"), nullptr);
}

}  // namespace
