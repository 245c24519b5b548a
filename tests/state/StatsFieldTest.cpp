/*
 * Checks when writes to the game record move its two static change counts, one for the floors and
 * one for money. Tests wrap a write in CountsMovedBy and look at the difference, since the counts
 * run on from test to test. Plain assignments, whole-record copies, writes through keys, a load
 * and a payment are tried in turn. A write counts when it changes a counted field, and an equal
 * write does not.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "platform/MemoryStore.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"
#include "state/loadStat.h"

namespace {

// How far each of the record's two change counts moved during `write`.
struct Moved {
  uint64_t floors, money;
};
// Reads both counts before and after the write, so a result of 1 means one counted change,
// whatever the counts stood at.
Moved CountsMovedBy(const std::function<void()>& write) {
  uint64_t floors = Stats::FloorsVersion(), money = Stats::MoneyVersion();
  write();
  return {Stats::FloorsVersion() - floors, Stats::MoneyVersion() - money};
}

// The record as it was before the test, put back after it.
class StatsFieldTest : public ::testing::Test {
 protected:
  StatsFieldTest() : saved_(Stats::getInstanse()) {}
  // Assigns into the same object, so references to the record stay valid. This may move the
  // counts, which does no harm as tests compare differences.
  ~StatsFieldTest() override { Stats::getInstanse() = saved_; }
  Stats& s = Stats::getInstanse();
  Stats::Floor& f = Stats::getInstanse().stage(3);

 private:
  Stats saved_;
};

TEST_F(StatsFieldTest, AChangeMovesItsPartsCountAndAnEqualWriteDoesNot) {
  // Both zero and NaN tell a bitwise comparison from ==, under which 0 equals -0.0f and a NaN
  // differs from itself. The expected counts, 1 for the sign and 0 for the same NaN, need the
  // former.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Known starting values, so that -0.0f differs in sign alone and "7" is a real change of money.
  f.FeePercent = 0;
  s.money = std::string("0");
  struct Case {
    const char* what;
    std::function<void(Stats&, Stats::Floor&)> write;
    uint64_t floors, money;
  };
  // The cases run in order on one record and build on each other: "the same price" and "the same
  // NaN" expect 0 because the case before has just written that value. Keep such pairs together.
  const Case cases[] = {
      {"a new price", [](Stats&, Stats::Floor& f) { f.FeePrice = "123"; }, 1, 0},
      {"the same price", [](Stats&, Stats::Floor& f) { f.FeePrice = std::string("123"); }, 0, 0},
      {"a level up", [](Stats&, Stats::Floor& f) { f.TipsLvl += 1; }, 1, 0},
      {"a step of nothing", [](Stats&, Stats::Floor& f) { f.Capacity += 0; }, 0, 0},
      {"a place opened", [](Stats&, Stats::Floor& f) { f.PlacesOpened = f.PlacesOpened + 1; }, 1,
       0},
      {"zero's sign", [](Stats&, Stats::Floor& f) { f.FeePercent = -0.0f; }, 1, 0},
      {"a NaN", [nan](Stats&, Stats::Floor& f) { f.TipsPercent = nan; }, 1, 0},
      {"the same NaN", [nan](Stats&, Stats::Floor& f) { f.TipsPercent = nan; }, 0, 0},
      {"the spa-wide percent", [](Stats& s, Stats::Floor&) { s.spaTipsPercent -= 5; }, 1, 0},
      {"the base fee", [](Stats&, Stats::Floor& f) { f.Fee = "55"; }, 1, 0},
      {"money", [](Stats& s, Stats::Floor&) { s.money = "7"; }, 0, 1},
      {"money from a copy", [](Stats& s, Stats::Floor&) { s.money = s.stage(0).FeePrice; }, 0, 1},
      {"a field nobody refreshes from",
       [](Stats& s, Stats::Floor& f) {
         // Both fields do change here, but neither belongs to a counted part.
         s.lvl += 1;
         f.CapacityLvl += 1;
       },
       0, 0},
  };
  for (const Case& c : cases) {
    Moved m = CountsMovedBy([&] { c.write(s, f); });
    EXPECT_EQ(m.floors, c.floors) << c.what;
    EXPECT_EQ(m.money, c.money) << c.what;
  }
}

TEST_F(StatsFieldTest, AWholeRecordWrittenOverMovesTheCountsAndACopyTakenDoesNot) {
  Stats copy = s;
  // Constructing a copy reads the record without writing it, so neither count may move.
  Moved taken = CountsMovedBy([&] { Stats again = s; });
  EXPECT_EQ(taken.floors + taken.money, 0u);
  copy.stage(5).TipsPrice = "999999";
  copy.money = "1";
  // Makes money differ from the copy's "1", so that the assignment below has a change to count.
  s.money = "2";
  Moved put = CountsMovedBy([&] { s = copy; });
  // At least one, because a whole-record write may bring more than one floor change; money is a
  // single field and moves by exactly one.
  EXPECT_GE(put.floors, 1u);
  EXPECT_EQ(put.money, 1u);
  EXPECT_EQ(s.stage(5).TipsPrice, "999999");
}

// The loader and the save tools write through the keys: a counted field's change counts, and a
// key read or written as another type than its own is refused as before.
TEST_F(StatsFieldTest, WritesThroughTheKeysCountLikeAnyOther) {
  const statkeys::Key* places = statkeys::FindRecordKey("stage3PlacesOpened");
  const statkeys::Key* percent = statkeys::FindRecordKey("spaEntryFeePercent");
  const statkeys::Key* money = statkeys::FindRecordKey("money");
  const statkeys::Key* vibrate = statkeys::FindRecordKey("vibrate");
  // Stops here if a name is not found, before the pointers are used.
  ASSERT_TRUE(places && percent && money && vibrate);
  Moved m = CountsMovedBy([&] { places->SetInt(s, places->Int(s) + 1); });
  EXPECT_EQ(m.floors, 1u);
  m = CountsMovedBy([&] { percent->SetFloat(s, 12.5f); });
  EXPECT_EQ(m.floors, 1u);
  EXPECT_EQ(s.spaEntryFeePercent, 12.5f);
  m = CountsMovedBy([&] { money->SetText(s, "31"); });
  EXPECT_EQ(m.money, 1u);
  EXPECT_EQ(money->Text(s), "31");
  // Flips a 0/1 switch, so the value surely changes and the zero counts show an uncounted field,
  // not an equal write.
  m = CountsMovedBy([&] { vibrate->SetInt(s, 1 - vibrate->Int(s)); });
  EXPECT_EQ(m.floors + m.money, 0u);
  // A key is bound to its field's type: asking an int for text, or giving a text an int, throws
  // instead of converting.
  EXPECT_THROW(places->Text(s), std::bad_variant_access);
  EXPECT_THROW(money->SetInt(s, 1), std::bad_variant_access);
}

TEST_F(StatsFieldTest, LoadingASaveCountsTheChangesItBrings) {
  auto store = platform::CreateMemoryStore();
  PrefsStore::Use(store.get());
  // Not measured: it brings the record from whatever earlier tests left to this empty store's
  // defaults.
  loadStat::Load(s);
  // The same save again changes nothing.
  Moved again = CountsMovedBy([&] { loadStat::Load(s); });
  EXPECT_EQ(again.floors + again.money, 0u);
  // One key now differs from what the record holds, so the whole load counts once.
  store->SetString("stage3TipsPrice", "4400");
  Moved floors = CountsMovedBy([&] { loadStat::Load(s); });
  store->SetString("money", "8");
  Moved money = CountsMovedBy([&] { loadStat::Load(s); });
  PrefsStore::Use(nullptr);
  EXPECT_EQ(floors.floors, 1u);
  EXPECT_EQ(money.money, 1u);
  EXPECT_EQ(f.TipsPrice, "4400");
  EXPECT_EQ(s.money, "8");
}

TEST_F(StatsFieldTest, PaymentsCountAsMoneyOnly) {
  s.money = "100";
  // 100 plus 5 must arrive as one write; storing a value in between would move the count twice.
  Moved m = CountsMovedBy([] { amount::AddMoney(5, false); });
  EXPECT_EQ(m.floors, 0u);
  EXPECT_EQ(m.money, 1u);
  EXPECT_EQ(s.money, "105");
}

}  // namespace
