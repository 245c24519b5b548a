/*
 * Checks the remotely tunable game parameters from both ends: the shipped list must agree with the
 * accessor table and with a default-built RemoteData, and a simulated SDK world must carry fetched
 * values into RemoteConfig::remoteData. That object is static and outlives each test, so a test
 * starts a world before it reads the fields. A typical run starts the world, brings up the
 * services, fills the fake remote with texts and completes the fetches. The checks then compare
 * the shared object with the values expected.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ads/RemoteConfig.h"
#include "ads/VeltrixRemoteData.h"
#include "engine/Log.h"
#include "sdk/RemoteConfigSettings.h"
#include "sdk/SdkTestWorld.h"

namespace {

using platform::PlatformKind;

TEST(VeltrixRemoteDataTest, TheAccessorsCoverExactlyTheGameList) {
  auto settings = RemoteConfigSettings::Load();
  ASSERT_NE(settings, nullptr);
  // The loop below dereferences Parameters, so a list without it has to stop the test here.
  ASSERT_TRUE(settings->Parameters);
  std::set<std::pair<std::string, std::string>> list, accessors;
  for (const auto& p : *settings->Parameters)
    list.emplace(p.key, std::string(ParametersTypeName(p.type)));
  for (const auto& a : VeltrixRemoteData::Accessors())
    accessors.emplace(std::string(a.key), std::string(a.type));
  EXPECT_EQ(list, accessors);
  // The sets drop repeats, so a pair listed twice on one side would still compare equal above; the
  // raw sizes tell the two apart.
  EXPECT_EQ(settings->Parameters->size(), VeltrixRemoteData::Accessors().size()) << "no duplicates";
}

// No fetch is completed here, so the accessors answer from the list's defaults. A default changed
// in the list but not in RemoteData's initialisers, or the other way round, fails here.
TEST(VeltrixRemoteDataTest, TheGameListsDefaultsAreTheBuiltInOnes) {
  SdkTestWorld world;
  world.Start();
  RemoteData builtIn;
  EXPECT_EQ(VeltrixRemoteData::hotTubsFrequency(), builtIn.hotTubsFrequency);
  EXPECT_EQ(VeltrixRemoteData::flyBonusCoef(), builtIn.flyBonusCoef);
  EXPECT_EQ(VeltrixRemoteData::floatingRVFrequency(), builtIn.floatingRVFrequency);
  EXPECT_EQ(VeltrixRemoteData::moneyRewardMultiply(), builtIn.moneyRewardMultiply);
  EXPECT_EQ(VeltrixRemoteData::startTimeGiftLevel(), builtIn.startTimeGiftLevel);
  EXPECT_EQ(VeltrixRemoteData::startDailyLevel(), builtIn.startDailyLevel);
  EXPECT_EQ(VeltrixRemoteData::startRouletteLevel(), builtIn.startRouletteLevel);
  EXPECT_EQ(VeltrixRemoteData::openMapLevel(), builtIn.openMapLevel);
  EXPECT_EQ(VeltrixRemoteData::openSecondSpaLevel(), builtIn.openSecondSpaLevel);
}

TEST(RemoteConfigTest, BuiltInDefaultsHoldUntilTheFirstRefresh) {
  RemoteConfig::remoteData.startDailyLevel = 99;  // left over from an earlier run
  SdkTestWorld world({PlatformKind::Android, true});
  world.Start();
  world.Run(0.5);
  const RemoteData& d = RemoteConfig::remoteData;
  EXPECT_EQ(d.startTimeGiftLevel, 2);
  EXPECT_EQ(d.startDailyLevel, 4);
  EXPECT_EQ(d.openMapLevel, 5);
  EXPECT_EQ(d.startRouletteLevel, 6);
  EXPECT_EQ(d.openSecondSpaLevel, 30);
  // A refresh writes 2 into this field, as the next test shows, so 3 proves that none has run yet.
  EXPECT_EQ(d.adsGeneralUpgradeNum, 3);
  EXPECT_EQ(d.levelAdsFloorOpen, 9);
}

TEST(RemoteConfigTest, EveryRefreshSetsTheFixedFieldsAndReadsTheRemoteOnes) {
  SdkTestWorld world({PlatformKind::Android, true});
  world.store().SetInt("VX_RatingRequest", 1);
  world.Start();
  world.BringUpServices();
  // A reference, not a copy: the checks after the fetch read what the refresh wrote into the same
  // object.
  const RemoteData& d = RemoteConfig::remoteData;
  EXPECT_EQ(d.adsGeneralUpgradeNum, 2) << "the defaults were pushed: first refresh";
  EXPECT_EQ(d.hotTubsFrequency, 3);

  world.remote().remote = {{"hotTubsFrequency", "-1"},
                           {"floatingRVFrequency", "45"},
                           {"moneyRewardMultiply", "12.5"},
                           {"openSecondSpaLevel", "20"}};
  world.remote().CompleteFetches();  // the first fetch applies itself
  // -1 is within this parameter's range and is kept, while the next test's -7 is replaced.
  EXPECT_EQ(d.hotTubsFrequency, -1);
  EXPECT_EQ(d.floatingRVFrequency, 45.0f);
  EXPECT_EQ(d.moneyRewardMultiply, 12.5f);
  EXPECT_EQ(d.openSecondSpaLevel, 20);
  EXPECT_EQ(d.adsGeneralUpgradeNum, 2);
  EXPECT_EQ(d.levelAdsFloorOpen, 9);
  EXPECT_EQ(d.startDailyLevel, 4) << "not in the fetch: the list's default";
}

// A remote value outside its sane range is the built-in default, with one line: the second
// house at level 2147483647 would overflow the floors' level sums.
TEST(RemoteConfigTest, ValuesOutsideTheirRangeFallBackToTheirDefaultsWithOneLineEach) {
  SdkTestWorld world({PlatformKind::Android, true});
  world.Start();
  world.BringUpServices();
  engine::LogCapture log;
  // Each text misses its range in its own way: far too large, negative, zero, huge, not a number,
  // or one past the end (1000001 against 1000000). Only startRouletteLevel, exactly at the end, is
  // kept.
  world.remote().remote = {{"openSecondSpaLevel", "2147483647"},
                           {"hotTubsFrequency", "-7"},
                           {"floatingRVFrequency", "0"},
                           {"moneyRewardMultiply", "1e30"},
                           {"flyBonusCoef", "NaN"},
                           {"startDailyLevel", "-1"},
                           {"openMapLevel", "1000001"},
                           {"startRouletteLevel", "1000000"}};
  world.remote().CompleteFetches();
  const RemoteData& d = RemoteConfig::remoteData;
  RemoteData builtIn;
  EXPECT_EQ(d.openSecondSpaLevel, builtIn.openSecondSpaLevel);
  EXPECT_EQ(d.hotTubsFrequency, builtIn.hotTubsFrequency);
  EXPECT_EQ(d.floatingRVFrequency, builtIn.floatingRVFrequency);
  EXPECT_EQ(d.moneyRewardMultiply, builtIn.moneyRewardMultiply);
  EXPECT_EQ(d.flyBonusCoef, builtIn.flyBonusCoef);
  EXPECT_EQ(d.startDailyLevel, builtIn.startDailyLevel);
  EXPECT_EQ(d.openMapLevel, builtIn.openMapLevel);
  EXPECT_EQ(d.startRouletteLevel, 1000000) << "the end of the range is in it";
  size_t lines = 0;
  // rfind with position 0 matches only at the start of the line, and the bool adds 0 or 1. Eight
  // values less the one accepted make the seven lines expected.
  for (const std::string& line : log.texts()) lines += line.rfind("remote value ", 0) == 0;
  EXPECT_EQ(lines, 7u);
  EXPECT_TRUE(
      log.Contains("remote value openSecondSpaLevel = 2147483647 is outside 1 to 1000000; using "
                   "its default 30"));
}

TEST(RemoteConfigTest, OffPhonesNothingRefreshes) {
  SdkTestWorld world;
  world.Start();
  world.Run(1);
  // Still the built-in 3; a refresh would have left 2.
  EXPECT_EQ(RemoteConfig::remoteData.adsGeneralUpgradeNum, 3);
}

}  // namespace
