/*
 * Checks the consent window, the in-app browser's address filter and the store review that takes
 * an interstitial's place. Consent and review both leave a mark in the store, so several launches
 * share one store to show what survives a restart. The review tests run once for each phone
 * platform, because Android answers in two later steps and iOS at once. The last test plays the
 * same review through the complete game world and reads the result back from the events file.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "platform/SimulatedMediation.h"
#include "scene/GameWorld.h"
#include "sdk/AdController.h"
#include "sdk/GDPRController.h"
#include "sdk/InAppBrowser.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

namespace {

using platform::MediationSdk;
using platform::PlatformKind;

// One launch of a phone whose mediation SDK reports (or not) that a consent dialog applies.
struct Launch {
  // Brings the services up one by one instead of calling BringUpServices, because the consent
  // answer has to travel with the mediation SDK's initialization. The short run at the end gives
  // the window time to appear. The world keeps using the given store, which must therefore outlive
  // the Launch.
  Launch(platform::MemoryStore& store, bool consentApplies,
         PlatformKind kind = PlatformKind::Android)
      : world({kind, true}, &store) {
    world.Start();
    world.analytics().CompleteChecks(0);
    world.social().CompleteInitialization();
    world.mediation().FireInitialized(consentApplies);
    world.Run(0.1);
  }
  SdkTestWorld world;
};

// Returns null when no window is open or it has no such part. The tests dereference the result
// directly, so they call this only while the window is up.
engine::GameObject* WindowPart(const char* name) {
  GDPRController* window = GDPRController::Instance();
  return window ? UtilityTools::GetObject(&window->gameObject(), name) : nullptr;
}

TEST(ConsentWindowTest, ShownOnEveryLaunchUntilAcceptedAndNeverAfter) {
  auto store = platform::CreateMemoryStore();
  {
    // Each launch sits in its own block, so its world is gone before the next one starts and only
    // the store carries over.
    Launch first(*store, true);
    ASSERT_NE(GDPRController::Instance(), nullptr);
    EXPECT_FALSE(WindowPart("GN_Check")->activeSelf());
    EXPECT_EQ(first.world.scene.FindAllByName("GDPR").size(), 1u);
  }
  {
    Launch second(*store, true);
    ASSERT_NE(GDPRController::Instance(), nullptr) << "not accepted yet: shown again";
    GDPRController& window = *GDPRController::Instance();
    second.world.Tap(*WindowPart("GN_PlayButton"));
    EXPECT_TRUE(WindowPart("GN_Check")->activeSelf());
    // The acceptance is stored with the tap itself, before the window has faded, so it counts even
    // if the run ends during the animation.
    EXPECT_EQ(store->GetInt("GDPR_Aproved", 0), 1);
    // Input is switched off at once, while the window is still fully visible.
    EXPECT_FALSE(window._GDPRGroup->interactable);
    // Follows the closing through its stages: fully visible 0.5 s after the tap, partly faded at
    // 0.65 s, destroyed by 0.95 s.
    second.world.Run(0.5);
    EXPECT_EQ(window._GDPRGroup->alpha(), 1) << "the check mark shows for 0.55 s";
    second.world.Run(0.15);
    EXPECT_GT(window._GDPRGroup->alpha(), 0);
    EXPECT_LT(window._GDPRGroup->alpha(), 1);
    second.world.Run(0.3);
    EXPECT_EQ(GDPRController::Instance(), nullptr);
    EXPECT_TRUE(second.world.scene.FindAllByName("GDPR").empty());
  }
  store->Save();
  Launch third(*store, true);
  EXPECT_EQ(GDPRController::Instance(), nullptr) << "accepted once: never again";
}

TEST(ConsentWindowTest, OnlyWhenTheMediationSdkSaysAConsentDialogApplies) {
  auto store = platform::CreateMemoryStore();
  {
    Launch noDialog(*store, false);
    EXPECT_EQ(GDPRController::Instance(), nullptr);
  }
  // Uses the same store, in which nothing has been accepted, so a stored consent cannot be what
  // keeps the window away.
  SdkTestWorld desktop({PlatformKind::Desktop, true}, store.get());
  desktop.Start();
  desktop.mediation().FireInitialized(true);
  desktop.Run(0.1);
  EXPECT_EQ(GDPRController::Instance(), nullptr) << "off phones the mediation SDK is not started";
  // Called directly, the check opens the window on the desktop too, so the platform difference
  // lies in who calls it. The second call finds the window already there.
  GDPRController::CheckGDPR();
  GDPRController::CheckGDPR();
  EXPECT_EQ(desktop.scene.FindAllByName("GDPR").size(), 1u) << "one window at a time";
}

TEST(ConsentWindowTest, ThePrivacyLinkOpensThePolicyPage) {
  auto store = platform::CreateMemoryStore();
  Launch launch(*store, true);
  // Set after the window has opened, so the test also shows that the link reads the setting when
  // it is tapped, not when the window is built.
  launch.world.agent().Settings->PrivacyPolicy = "https://publisher.example/privacy";
  launch.world.Tap(*WindowPart("GN_PrivacyLink"));
  EXPECT_EQ(launch.world.scripted().browser->opened,
            std::vector<std::string>{"https://publisher.example/privacy"});
  EXPECT_NE(GDPRController::Instance(), nullptr) << "reading the policy is not accepting";
  EXPECT_EQ(store->GetInt("GDPR_Aproved", 0), 0);
}

// Other schemes are refused, and so are an empty address and a scheme with nothing behind it. Each
// refusal returns false and leaves one log line.
TEST(InAppBrowserTest, OnlyHttpAndHttpsAddressesAreOpened) {
  SdkTestWorld world;
  world.Start();
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://publisher.example/privacy", true},
      {"http://publisher.example/privacy", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://settings#Intent;end", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the line count belongs to this address alone.
    engine::LogCapture log;
    EXPECT_EQ(InAppBrowser::OpenBrowser(c.url), c.opened) << c.url;
    EXPECT_EQ(log.lines().size(), c.opened ? 0u : 1u) << c.url;
  }
  EXPECT_EQ(world.scripted().browser->opened,
            (std::vector<std::string>{"https://publisher.example/privacy",
                                      "http://publisher.example/privacy"}));
}

// The review request takes the place of an interstitial once the player has reached the remote
// level ("rate_levelForRequest", 2 by default), once per installation.
class Rating : public ::testing::TestWithParam<PlatformKind> {
 protected:
  void SetUp() override {
    world.Start();
    world.BringUpServices();
    world.Run(16);  // both pacing clocks past 15 s
    // With the clocks past their limit and an ad loaded, a refused interstitial in these tests
    // points to the review.
    world.mediation().interstitialReady = true;
  }
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& e : world.analytics().events) names.push_back(e.name);
    return names;
  }
  bool Has(const std::string& name) {
    auto names = Events();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  SdkTestWorld world{{GetParam(), true}};
  platform::ScriptedStoreReview& review() { return *world.scripted().storeReview; }
};

// Below level 2 the interstitial shows as usual. At level 2 the review comes first,
// ShowInterstitialAd returns false and the stored key rules out a second request.
TEST_P(Rating, TheReviewReplacesTheFirstInterstitialAtItsLevel) {
  bool ios = GetParam() == PlatformKind::Ios;
  world.agent().GameLevelNumber(1);
  int closed = 0;
  EXPECT_TRUE(world.ads().ShowInterstitialAd([&] { ++closed; }, "level_up_closed"))
      << "below the level: the interstitial as usual";
  world.mediation().Fire([](MediationSdk::Listener& l) { l.OnInterstitialHidden("i"); });
  EXPECT_EQ(review().iosRequests + review().requests.size(), 0u);

  world.agent().GameLevelNumber(2);
  // Closing the first interstitial set this clock back to 0. At 20 it cannot be the reason for the
  // refusal that follows.
  AdController::TimerForInter = 20;
  int shown = world.mediation().CountCalls("ShowInterstitial");
  EXPECT_FALSE(world.ads().ShowInterstitialAd([&] { ++closed; }, "level_up_closed"));
  EXPECT_EQ(world.mediation().CountCalls("ShowInterstitial"), shown);
  EXPECT_EQ(closed, 1) << "the refused interstitial's callback is dropped";
  EXPECT_EQ(AdController::TimerForInter, 0) << "the pacing clock restarts";
  EXPECT_EQ(world.store().GetInt("VX_RatingRequest", 0), 1);
  if (ios) {
    EXPECT_EQ(review().iosRequests, 1);
    EXPECT_TRUE(Has("VX_RatingRequest_iOS_done"));
  } else {
    ASSERT_EQ(review().requests.size(), 1u);
    // Android works in two steps that the test answers by hand: the granted request leads to a
    // launch, and only the end of the launched flow sends the done event. iOS has a single call
    // and reports at once.
    review().requests[0](true);
    ASSERT_EQ(review().launches.size(), 1u) << "a granted request is launched";
    EXPECT_FALSE(Has("VX_RatingRequest_Android_done")) << "reported when the flow ends";
    review().launches[0](true);
    EXPECT_TRUE(Has("VX_RatingRequest_Android_done"));
  }

  // Later interstitials follow the normal pacing; the review is never asked again.
  world.Run(16);
  // The refusal set the clock to 0, and the 16 s since then satisfy the pacing again.
  EXPECT_TRUE(world.ads().ShowInterstitialAd("level_up_closed"));
  world.agent().RemoteConfig->ApplyRemoteData();
  // The two counters belong to different platforms, so their sum is the number of requests on
  // either one.
  EXPECT_EQ(review().iosRequests + review().requests.size(), 1u);
}

// iOS refuses within the call, so the interstitial can still be shown and the key stays 0. On
// Android the answer comes later, when the interstitial has already been given up and the key
// written, so a failure there uses up the one request.
TEST_P(Rating, AFailedOrRefusedReviewIsReportedOnce) {
  world.agent().GameLevelNumber(2);
  if (GetParam() == PlatformKind::Ios) {
    review().iosAccepts = false;
    EXPECT_TRUE(world.ads().ShowInterstitialAd("level_up_closed"))
        << "a refused request takes no interstitial's place";
    EXPECT_EQ(world.store().GetInt("VX_RatingRequest", 0), 0) << "asked again next time";
    EXPECT_FALSE(Has("VX_RatingRequest_iOS_done"));
    return;
  }
  EXPECT_FALSE(world.ads().ShowInterstitialAd("level_up_closed"));
  ASSERT_EQ(review().requests.size(), 1u);
  review().requests[0](false);
  EXPECT_TRUE(review().launches.empty());
  EXPECT_TRUE(Has("VX_RatingRequest_Android_error"));
  EXPECT_EQ(world.store().GetInt("VX_RatingRequest", 0), 1) << "an error is not asked again";
}

INSTANTIATE_TEST_SUITE_P(BothPhones, Rating,
                         ::testing::Values(PlatformKind::Android, PlatformKind::Ios),
                         [](const auto& info) {
                           // GoogleTest appends this to the test names and allows only letters,
                           // digits and underscores in it.
                           return info.param == PlatformKind::Ios ? "Ios" : "Android";
                         });

namespace fs = std::filesystem;

// The simulated phones' store stand-in answers the request and records it in the events file.
TEST(SimulatedReviewTest, BothSimulatedPhonesRecordTheRequestAndItsOutcome) {
  for (auto mode : {platform::PlatformMode::AndroidSim, platform::PlatformMode::IosSim}) {
    bool ios = mode == platform::PlatformMode::IosSim;
    SCOPED_TRACE(ios ? "ios-sim" : "android-sim");
    // The process id keeps test runs going on at the same time from writing to the same file.
    fs::path file = fs::temp_directory_path() / ("thermae-" + std::to_string(::getpid()) +
                                                 (ios ? "-ios" : "-android") + "-review.jsonl");
    fs::remove(file);
    engine::LogCapture quiet;
    {
      // The world lives in this inner block, so it is destroyed, and its events file finished,
      // before the file is read below.
      scene::GameWorld::Options options;
      options.outside.mode = mode;
      options.outside.eventsFile = file.string();
      scene::GameWorld world(options);
      world.Run(2);
      Veltrix::Agent()->GameLevelNumber(2);
      // False alone would not prove a review, since the pacing could refuse too. The proof is the
      // sequence read from the file.
      EXPECT_FALSE(Veltrix::Agent()->Ads->ShowInterstitialAd("level_up_closed"));
      world.Run(0.1);
    }
    std::vector<std::string> seen;
    std::ifstream in(file);
    // Each line of the file is a JSON object of its own. Store calls are kept in full, analytics
    // events only when their name contains "Rating", so start events do not disturb the
    // comparison.
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["service"] == "store") seen.push_back("store " + j["call"].get<std::string>());
      // Reads the name with an empty default, so an analytics record without one is skipped.
      if (j["service"] == "analytics" && j.value("name", "").find("Rating") != std::string::npos)
        seen.push_back(j["name"]);
    }
    if (ios)
      EXPECT_EQ(seen,
                (std::vector<std::string>{"store RequestReview", "VX_RatingRequest_iOS_done"}));
    else
      EXPECT_EQ(seen, (std::vector<std::string>{"store RequestReviewFlow", "store LaunchReviewFlow",
                                                "VX_RatingRequest_Android_done"}));
    fs::remove(file);
  }
}

}  // namespace
