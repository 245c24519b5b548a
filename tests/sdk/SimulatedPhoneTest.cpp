/*
 * Runs the whole game world, once as a simulated Android phone and once with default options. The
 * phone test feeds remote values in through a temporary file, plays one rewarded ad to the end and
 * closes another early, then reads the recorded outside calls back from a second file. The default
 * test checks that rewarded ads count as ready with no call to the scripted mediation.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/RemoteConfig.h"
#include "ads/ShowAds.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "platform/ScriptedMediation.h"
#include "platform/SimulatedMediation.h"
#include "scene/GameWorld.h"
#include "sdk/AdController.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

namespace {

namespace fs = std::filesystem;

// The process id and the test's name keep runs in parallel apart. Call it from inside a running
// test, since current_test_info() is null elsewhere.
fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() /
         ("thermae-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
}

// Objects that are inactive in the hierarchy are passed over, so a hidden button of the same name
// is not clicked. Null means that none is on screen.
engine::Button* ButtonNamed(engine::Scene& scene, const char* name) {
  for (engine::GameObject* o : scene.FindAllByName(name))
    if (auto* b = o->GetComponent<engine::Button>(); b && o->activeInHierarchy()) return b;
  return nullptr;
}

// The whole game on a simulated Android phone: the stand-ins start, load, show a pretend ad and
// record the outside calls; the remote values come from the file.
TEST(SimulatedPhoneTest, ARewardedAdPlaysToTheEndAndPays) {
  fs::path remote = TempFile("remote.json"), events = TempFile("events.jsonl");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the world reads it.
  std::ofstream(remote) << R"({"startDailyLevel": 3, "sdk_AB": "B"})";
  engine::LogCapture quiet;
  {
    scene::GameWorld::Options options;
    options.outside.mode = platform::PlatformMode::AndroidSim;
    options.outside.remoteConfigFile = remote.string();
    options.outside.eventsFile = events.string();
    scene::GameWorld world(options);
    platform::SimulatedMediation* ads = world.outsideServices()->simulatedMediation();
    ASSERT_NE(ads, nullptr);
    world.Run(3);
    EXPECT_EQ(RemoteConfig::remoteData.startDailyLevel, 3) << "the file's value, applied";
    ASSERT_TRUE(ShowAds::IsRewardAdReady());

    std::vector<bool> results;
    AdController& controller = *Veltrix::Agent()->Ads;
    ASSERT_TRUE(controller.ShowRewardAd([&](bool r) { results.push_back(r); }, "level_up_reward"));
    world.Step();
    EXPECT_TRUE(ads->adShowing());
    engine::Button* watch = ButtonNamed(world.scene(), "WatchToEnd");
    ASSERT_NE(watch, nullptr);
    watch->Click();
    // The result reaches the callback by the end of the frame after the click.
    world.Step();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(ads->adShowing());
    world.Run(2);
    EXPECT_TRUE(ShowAds::IsRewardAdReady()) << "the next one loaded";

    ASSERT_TRUE(controller.ShowRewardAd([&](bool r) { results.push_back(r); }, "fly_bonus"));
    world.Step();
    // Closing early still calls back, but with false, so the list grows from {true} to {true,
    // false}.
    ButtonNamed(world.scene(), "CloseEarly")->Click();
    world.Step();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
  }
  // Read after the inner block has destroyed the world, when nothing writes to the file any more.
  std::ifstream in(events);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["call"] == "LogEvent") names.push_back(j["name"]);
  }
  // Checks presence only; the order and number of the events are left open.
  for (const char* expected : {"VX_InstallerPlace", "VX_First_Open", "VX_Session_Start",
                               "VX_Rewarded_TryOpen", "VX_Rewarded_Open"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  fs::remove(remote);
  fs::remove(events);
}

TEST(SimulatedPhoneTest, TheDefaultWorldRunsTheDesktopPaths) {
  engine::LogCapture quiet;
  scene::GameWorld world;
  world.Run(1);
  ASSERT_NE(Veltrix::Agent(), nullptr);
  EXPECT_TRUE(ShowAds::IsRewardAdReady()) << "off phones the buttons are on";
  EXPECT_TRUE(world.scripted().mediation->calls.empty());
}

}  // namespace
