/*
 * Tests the services the game reaches outside itself: remote configuration, event recording,
 * platform selection, web address checks and reachability. Work that completes later goes through
 * a MainThreadQueue, so a test starts a call, advances a ManualClock and runs the queue before
 * looking at the result. The recorders share one EventRecorder and are checked by reading its JSON
 * lines back from a temporary file. Reachability is tested with a counting probe and a time source
 * the test controls.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/Clock.h"
#include "platform/EventRecorder.h"
#include "platform/MainThreadQueue.h"
#include "platform/OutsideServices.h"
#include "platform/PlatformInfo.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfigService.h"
#include "platform/SocialSdk.h"
#include "platform/StoreReview.h"
#include "platform/SystemBrowser.h"

namespace {

namespace fs = std::filesystem;
using engine::TimeSpan;

// The process id and test name keep parallel runs and other tests off the same file. Call it only
// from a running test, since current_test_info() is null outside one.
fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() /
         ("thermae-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
}

// Parsing throws on a malformed or blank line, so a half-written record fails the test instead of
// being skipped.
std::vector<nlohmann::json> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(FileRemoteConfigTest, EveryFetchRereadsTheFileAndActivateMakesItCurrent) {
  fs::path file = TempFile("remote.json");
  // The temporary stream truncates the file and closes it at the end of the statement, so the text
  // is complete before the next Fetch.
  auto write = [&](const std::string& text) { std::ofstream(file) << text; };
  platform::ManualClock clock;
  platform::MainThreadQueue queue(&clock);
  auto rc = platform::CreateFileRemoteConfig(queue, file.string());
  // Defaults may be text, float or integer, but GetValue returns text for them all: 1.5f reads as
  // "1.5". A key with neither a default nor a fetched value reads as empty.
  rc->SetDefaults({{"ads_interAdEnable", std::string("true")}, {"coef", 1.5f}, {"level", 2}});
  EXPECT_EQ(rc->GetValue("coef"), "1.5");
  EXPECT_EQ(rc->GetValue("level"), "2");
  EXPECT_EQ(rc->GetValue("unknown"), "");

  write(R"({"level": 7, "coef": 0.25, "ads_interAdEnable": false, "sdk_AB": "B"})");
  int done = 0;
  rc->Fetch(0, [&] { ++done; });
  write(R"({"level": 8})");  // the fetch already read the file
  // Completion is posted to the queue with the clock deciding when it is due, so both the advance
  // and RunDue are needed before the callback fires.
  clock.Advance(TimeSpan::FromSeconds(1));
  queue.RunDue();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rc->GetValue("level"), "2") << "not before Activate";
  rc->Activate();
  EXPECT_EQ(rc->GetValue("level"), "7");
  EXPECT_EQ(rc->GetValue("coef"), "0.25");
  EXPECT_EQ(rc->GetValue("ads_interAdEnable"), "false");
  EXPECT_EQ(rc->Keys(), (std::vector<std::string>{"ads_interAdEnable", "coef", "level", "sdk_AB"}));

  // This fetch sees the file holding only "level". Activating it replaces the earlier fetched set
  // instead of merging into it, which is why "coef" drops from 0.25 back to 1.5.
  rc->Fetch(0, [&] { ++done; });
  clock.Advance(TimeSpan::FromSeconds(1));
  queue.RunDue();
  rc->Activate();
  EXPECT_EQ(rc->GetValue("level"), "8");
  EXPECT_EQ(rc->GetValue("coef"), "1.5") << "no longer fetched: the default again";

  engine::LogCapture log;
  // Unfinished JSON: the callback still runs, one line is logged, and activating afterwards keeps
  // the values of the last good fetch, so "level" stays 8.
  write("[1, 2");
  rc->Fetch(0, [&] { ++done; });
  clock.Advance(TimeSpan::FromSeconds(1));
  queue.RunDue();
  EXPECT_EQ(done, 3) << "completes whatever the outcome";
  EXPECT_EQ(log.lines().size(), 1u);
  rc->Activate();
  EXPECT_EQ(rc->GetValue("level"), "8") << "a bad file brings nothing new";
  fs::remove(file);
}

TEST(RecordersTest, EachCallIsOneJsonLineAndKeysAreNotWritten) {
  fs::path file = TempFile("events.jsonl");
  {
    // The inner block destroys the recorder before the file is read back. The services are
    // declared after the recorder whose raw pointer they are given, so they go first.
    platform::MainThreadQueue queue;
    platform::ManualClock clock;
    auto recorder = platform::EventRecorder::Open(file.string(), &clock);
    ASSERT_NE(recorder, nullptr);
    auto analytics = platform::CreateRecordingAnalytics(queue, recorder.get());
    auto social = platform::CreateRecordingSocialSdk(queue, recorder.get());
    auto attribution = platform::CreateRecordingAttribution(recorder.get());
    auto review = platform::CreateSimulatedStoreReview(queue, recorder.get());
    engine::LogCapture quiet;
    analytics->LogEvent("VX_Level_Start", {{"Level_Number", "3"}, {"AB", "Default"}});
    clock.Advance(TimeSpan::FromMilliseconds(1250));
    social->LogAppEvent("VX_Level_Start", 0, {{"Level_Number", 3}, {"AB", std::string("Default")}});
    attribution->Start("dev-key-value", std::nullopt);
    attribution->SendEvent("af_ad_watch");
    review->RequestIosReview();
  }
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["time"], "2020-01-01T00:00:00.000Z");
  EXPECT_EQ(lines[1]["time"], "2020-01-01T00:00:01.250Z");
  EXPECT_EQ(lines[4]["service"], "store");
  EXPECT_EQ(lines[4]["call"], "RequestReview");
  EXPECT_EQ(lines[0]["service"], "analytics");
  EXPECT_EQ(lines[0]["name"], "VX_Level_Start");
  // Analytics parameters are written as an array of name and text pairs, while the social ones
  // form an object whose values keep their type, so there 3 stays a number.
  EXPECT_EQ(lines[0]["parameters"][0], nlohmann::json::array({"Level_Number", "3"}));
  EXPECT_EQ(lines[1]["service"], "social");
  EXPECT_EQ(lines[1]["parameters"]["Level_Number"], 3);
  EXPECT_EQ(lines[2]["call"], "Start");
  EXPECT_EQ(lines[2]["devKeyGiven"], true);
  // Searches the whole serialized line, so the key would be found under any field name; only the
  // fact that one was given is recorded.
  EXPECT_EQ(lines[2].dump().find("dev-key-value"), std::string::npos);
  EXPECT_EQ(lines[3]["name"], "af_ad_watch");
  fs::remove(file);
}

TEST(RecordersTest, AnUnwritableEventsFileIsOneLoggedLine) {
  engine::LogCapture log;
  // Failure is reported as a null pointer, not an exception, so a caller has to check the result
  // before using it.
  EXPECT_EQ(platform::EventRecorder::Open("/nonexistent-dir/events.jsonl"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(OutsideServiceSetTest, EachModeHasItsForms) {
  engine::LogCapture quiet;
  struct Case {
    platform::PlatformMode mode;
    platform::PlatformKind kind;
    bool phone;
    bool scripted;
    bool simulated;
  } cases[] = {
      {platform::PlatformMode::Scripted, platform::PlatformKind::Desktop, false, true, false},
      {platform::PlatformMode::Desktop, platform::PlatformKind::Desktop, false, false, false},
      {platform::PlatformMode::AndroidSim, platform::PlatformKind::Android, true, false, true},
      {platform::PlatformMode::IosSim, platform::PlatformKind::Ios, true, false, true},
  };
  for (const Case& c : cases) {
    platform::OutsideServiceOptions options;
    options.mode = c.mode;
    auto set = platform::OutsideServiceSet::Create(options);
    const platform::OutsideServices& s = set->services();
    ASSERT_TRUE(s.platformInfo && s.reachability && s.mainThread && s.http && s.mediation &&
                s.remoteConfig && s.analytics && s.social && s.attribution && s.storeReview &&
                s.browser && s.clipboard);
    EXPECT_EQ(s.platformInfo->kind(), c.kind);
    EXPECT_EQ(s.platformInfo->isPhone(), c.phone);
    // Scripted mediation exists only in Scripted mode and simulated mediation only in the two
    // phone simulations; plain Desktop has neither, though its mediation service itself is still
    // present.
    EXPECT_EQ(set->scripted().mediation != nullptr, c.scripted);
    EXPECT_EQ(set->simulatedMediation() != nullptr, c.simulated);
  }
  // A headless run's fixed answer replaces the machine's network probe in every mode.
  for (bool reachable : {false, true}) {
    platform::OutsideServiceOptions options;
    options.mode = platform::PlatformMode::AndroidSim;
    options.reachable = reachable;
    EXPECT_EQ(platform::OutsideServiceSet::Create(options)->services().reachability->IsReachable(),
              reachable);
  }
  EXPECT_EQ(platform::ParsePlatformMode("android-sim"), platform::PlatformMode::AndroidSim);
  // An unknown name gives no value instead of falling back to some default mode.
  EXPECT_EQ(platform::ParsePlatformMode("phone"), std::nullopt);
}

TEST(SystemBrowserTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {{"https://example.com/privacy", true},
               {"http://example.com", true},
               {"https://", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"https://example.com/a b", false},
               {"https://example.com/\n--help", false},
               {"-https://example.com", false}};
  for (const Case& c : cases) EXPECT_EQ(platform::IsWebAddress(c.url), c.ok) << c.url;
}

}  // namespace

// The window's reachability asks the system once per refresh period and answers from the last
// question in between: a change of the network shows at the next refresh, not before.
TEST(ReachabilityTest, TheSystemIsAskedOncePerRefresh) {
  // Holds pointers to the test's own variables, because the probe itself is handed over to the
  // cache and the test must still change its answer and read its count.
  struct Probe final : platform::Reachability {
    bool* answer;
    int* asked;
    Probe(bool* a, int* n) : answer(a), asked(n) {}
    bool IsReachable() const override {
      ++*asked;
      return *answer;
    }
  };
  bool answer = true;
  int asked = 0;
  int64_t now = 0;
  // The time source and the refresh period share one unit; advancing "now" is all it takes to age
  // the cached answer.
  auto cached = platform::CreateCachedReachability(
      std::make_unique<Probe>(&answer, &asked), [&now] { return now; }, 5'000'000);
  EXPECT_TRUE(cached->IsReachable());
  answer = false;
  // Asks at 0 through 4,000,000 while the probe would already say false. The cached true must hold
  // and the count stay at 1; at exactly 5,000,000 the period is over and the probe is asked again.
  for (now = 0; now < 5'000'000; now += 1'000'000) EXPECT_TRUE(cached->IsReachable());
  EXPECT_EQ(asked, 1);
  now = 5'000'000;
  EXPECT_FALSE(cached->IsReachable());
  EXPECT_EQ(asked, 2);
  // The system's own probe answers at all.
  auto system = platform::CreateSystemReachability();
  bool first = system->IsReachable();
  // The answer depends on the machine running the test, so only agreement between two successive
  // calls is expected, not a particular value.
  EXPECT_EQ(system->IsReachable(), first);
}
