#include <set>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/MemoryStore.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"
#include "state/loadStat.h"

namespace {

class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override { PrefsStore::Use(store.get()); }
  void TearDown() override { PrefsStore::Use(nullptr); }
  Stats& Load() {
    loadStat::Load(Stats::getInstanse());
    return Stats::getInstanse();
  }
  std::unique_ptr<platform::MemoryStore> store = platform::CreateMemoryStore();
};

TEST_F(StatsTest, FreshStoreGivesTheStartingRecordAndWritesNothing) {
  Stats& s = Load();
  EXPECT_EQ(s.money, "0");
  EXPECT_EQ(s.lvl, 1);
  EXPECT_EQ(s.exp, "0");
  EXPECT_EQ(s.ExpToLvl, "100");
  EXPECT_EQ(s.firstLaunch, 1);
  EXPECT_EQ(s.vibrate, 1);
  EXPECT_EQ(s.sound, 1);
  EXPECT_FLOAT_EQ(s.expCoof, 2);
  EXPECT_EQ(s.spaTipsPrice, "110");
  EXPECT_EQ(s.spaEntryFeePrice, "100");
  for (int n = 0; n < Stats::kFloors; ++n) {
    const Stats::Floor& f = s.stage(n);
    EXPECT_EQ(f.PlacesCanBeOpened, n == 0 ? 1 : 0) << n;
    EXPECT_EQ(f.PlacesOpened, n == 0 ? 1 : 0) << n;
    EXPECT_EQ(f.UpgradeLvl, 1);
    EXPECT_EQ(f.CapacityLvl, 1);
    EXPECT_EQ(f.TipsLvl, 1);
    EXPECT_FLOAT_EQ(f.FeePriceCoof, 2);
    EXPECT_FLOAT_EQ(f.TipsPriceCoof, 2);
    EXPECT_FLOAT_EQ(f.CapCoof, 1.9f);
    EXPECT_FLOAT_EQ(f.FeePercentAdd, n == 0 ? 10 : 50);
    EXPECT_FLOAT_EQ(f.TipsPercentAdd, 5);
    EXPECT_EQ(f.MaxCapacity, 6);
  }
  EXPECT_EQ(s.stage(0).Title, "HOT TUBS");
  EXPECT_EQ(s.stage(11).Title, "POOL");
  EXPECT_EQ(s.stage(3).Fee, "50");
  EXPECT_EQ(s.stage(7).CapacityPrice, "9073287973");
  EXPECT_EQ(s.stage(11).FeePrice, "47900160000");
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_EQ(store->saveCount(), 0);
}

// The original 223 keys in their fixed order, then the game's own additions ("sound").
TEST_F(StatsTest, TheLoaderReads223DistinctKeysInTheFixedOrderThenTheSoundSwitch) {
  const auto& keys = statkeys::RecordKeys();
  ASSERT_EQ(keys.size(), 224u);
  std::set<std::string> names;
  for (auto& k : keys) names.insert(k.name);
  EXPECT_EQ(names.size(), 224u);
  EXPECT_EQ(keys[223].name, "sound");
  EXPECT_EQ(keys[223].intDefault, 1);
  EXPECT_EQ(keys[0].name, "firstLaunch");
  EXPECT_EQ(keys[2].name, "money");
  EXPECT_EQ(keys[3].name, "stage0FeePrice");
  EXPECT_EQ(keys[4].name, "fee0UpgradeLvl");
  EXPECT_EQ(keys[18].name, "stage0TipsPriceCoof");
  EXPECT_EQ(keys[3 + 192].name, "spaTipsLvl");
  EXPECT_EQ(keys[3 + 192 + 10].name, "lvl");
  EXPECT_EQ(keys[3 + 192 + 13].name, "expToLvl");
  EXPECT_EQ(keys[211].name, "stage0CapCoof");
  EXPECT_EQ(keys[222].name, "stage11CapCoof");
}

TEST_F(StatsTest, StoredValuesAreHonouredIncludingFixedBalanceKeys) {
  store->SetInt("lvl", 7);
  store->SetString("money", "1E+15");
  store->SetFloat("stage0FeePercentAdd", 20);
  store->SetInt("stage3PlacesOpened", 2);
  store->SetString("lvl2", "ignored: not a record key");
  Stats& s = Load();
  EXPECT_EQ(s.lvl, 7);
  EXPECT_EQ(s.money, "1E+15");
  EXPECT_FLOAT_EQ(s.stage(0).FeePercentAdd, 20);
  EXPECT_EQ(s.stage(3).PlacesOpened, 2);
  store->SetString("lvl", "seven");  // wrong type: the default
  EXPECT_EQ(Load().lvl, 1);
}

TEST_F(StatsTest, ADamagedAmountKeepsItsDefaultWithAWarningAndIsNotWrittenBack) {
  store->SetString("money", "12abc");
  store->SetString("exp", "");
  store->SetString("expToLvl", "1.5");
  store->SetString("stage4TipsPrice", "NaN?");
  engine::LogCapture log;
  Stats& s = Load();
  EXPECT_EQ(s.money, "0");
  EXPECT_EQ(s.exp, "0");
  EXPECT_EQ(s.ExpToLvl, "100");
  EXPECT_EQ(s.stage(4).TipsPrice, "13200");
  EXPECT_TRUE(log.ContainsSubstring("\"money\" holds \"12abc\""));
  EXPECT_TRUE(log.ContainsSubstring("\"stage4TipsPrice\" holds \"NaN?\""));
  EXPECT_EQ(store->GetString("money"), "12abc");  // untouched until the game changes it
  EXPECT_EQ(store->saveCount(), 0);

  auto problems = CheckRecord(*store);
  EXPECT_EQ(problems.size(), 4u);
  store->SetInt("money", 5);
  problems = CheckRecord(*store);
  EXPECT_NE(std::find(problems.begin(), problems.end(), "money: stored as int, should be text"),
            problems.end());
}

TEST(AmountTextTest, GeneralFormsRoundTripAsTheGameWritesThem) {
  EXPECT_EQ(amount::Format(2233 * static_cast<double>(1.9f)), "4242.69994676113");
  EXPECT_EQ(amount::Format(1e15), "1E+15");
  EXPECT_EQ(amount::Format(1234567890123456.0), "1.23456789012346E+15");
  EXPECT_EQ(*amount::Parse("1.23456789012346E+15"), 1.23456789012346E+15);  // 15 digits kept
  EXPECT_EQ(amount::FormatExp(12345678.0f), "1.234568E+07");
  EXPECT_EQ(amount::FormatInteger(1163), "1163");
  // A target past 1E+15 (a long game's level) stays plain digits, which the loader accepts.
  EXPECT_EQ(amount::FormatInteger(1e20), "100000000000000000000");
  EXPECT_TRUE(amount::IsIntegerText(amount::FormatInteger(3.4e17)));
  EXPECT_TRUE(amount::IsIntegerText("100"));
  EXPECT_FALSE(amount::IsIntegerText("1e2"));
  EXPECT_FALSE(amount::IsIntegerText(""));
}

TEST_F(StatsTest, AddMoneyWritesTheKeyAndFlushesWhenAsked) {
  Stats& s = Load();
  amount::AddMoney(2233 * static_cast<double>(1.9f), false);
  EXPECT_EQ(s.money, "4242.69994676113");
  EXPECT_EQ(store->GetString("money"), "4242.69994676113");
  EXPECT_EQ(store->saveCount(), 0);
  amount::AddMoney(-242.69994676113, true);
  EXPECT_EQ(s.money, "4000");
  EXPECT_EQ(store->saveCount(), 1);
}

TEST_F(StatsTest, StatsViewKeepsTheRecord) {
  engine::Scene scene;
  auto& view = scene.CreateObject("StatsView").AddComponent<StatsView>();
  EXPECT_TRUE(view.isShownRealStats);
  EXPECT_EQ(view.stats, &Stats::getInstanse());
}

}  // namespace
