/*
 * Covers the record from the store to memory and back: loading with defaults, the key table, the
 * amount formats, the record check and payments. Load fills the one shared Stats object from the
 * store in use, key by key, and takes the default with a warning where a value is damaged. Amounts
 * are kept as text, so the formatters and parsers must agree on what a written amount looks like.
 * Loading leaves the store as it was; AddMoney writes to it.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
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

// Gives each test a store of its own and detaches it before it is destroyed.
class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override { PrefsStore::Use(store.get()); }
  void TearDown() override { PrefsStore::Use(nullptr); }
  // The result is the shared record, not a copy, so a second Load changes what an earlier
  // reference shows.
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
  // Floor 0 is the one that starts with a place open, and its fee step is 10 where the others have
  // 50.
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
  // This is 100 times 12 factorial, as floor 2's 600 is 100 times 3 factorial; it is far beyond a
  // 32-bit int.
  EXPECT_EQ(s.stage(11).FeePrice, "47900160000");
  // Defaults live in the record alone; a load does not put them in the store.
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_EQ(store->saveCount(), 0);
}

// The original 223 keys in their fixed order, then the game's own additions ("sound").
TEST_F(StatsTest, TheLoaderReads223DistinctKeysInTheFixedOrderThenTheSoundSwitch) {
  const auto& keys = statkeys::RecordKeys();
  // The positions add up as 3 leading keys, 12 floors of 16 keys (192), 16 more from spaTipsLvl
  // on, 12 CapCoof keys from 211 to 222, and sound at 223.
  ASSERT_EQ(keys.size(), 224u);
  std::set<std::string> names;
  for (auto& k : keys) names.insert(k.name);
  // A set drops duplicates, so the equal size proves the names distinct.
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
  // The default for this floor is 10; a stored value wins over it.
  store->SetFloat("stage0FeePercentAdd", 20);
  store->SetInt("stage3PlacesOpened", 2);
  store->SetString("lvl2", "ignored: not a record key");
  Stats& s = Load();
  EXPECT_EQ(s.lvl, 7);
  EXPECT_EQ(s.money, "1E+15");
  EXPECT_FLOAT_EQ(s.stage(0).FeePercentAdd, 20);
  EXPECT_EQ(s.stage(3).PlacesOpened, 2);
  store->SetString("lvl", "seven");  // wrong type: the default
  // The record held 7 from the load above, so a refused value is replaced by the default and not
  // left as it was.
  EXPECT_EQ(Load().lvl, 1);
}

TEST_F(StatsTest, ADamagedAmountKeepsItsDefaultWithAWarningAndIsNotWrittenBack) {
  store->SetString("money", "12abc");
  store->SetString("exp", "");
  // A readable number, but this key takes whole digits only.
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
  // One problem for each of the four damaged keys; the empty text counts as damaged too.
  EXPECT_EQ(problems.size(), 4u);
  // Replaces the damaged text by an int, so the complaint becomes one about the type although 5
  // would be a fine amount.
  store->SetInt("money", 5);
  problems = CheckRecord(*store);
  EXPECT_NE(std::find(problems.begin(), problems.end(), "money: stored as int, should be text"),
            problems.end());
}

TEST(AmountTextTest, GeneralFormsRoundTripAsTheGameWritesThem) {
  EXPECT_EQ(amount::Format(2233 * static_cast<double>(1.9f)), "4242.69994676113");
  EXPECT_EQ(amount::Format(1e15), "1E+15");
  // Sixteen digits are cut to 15 by rounding, so ...123456 ends in ...12346 and the last digit is
  // lost.
  EXPECT_EQ(amount::Format(1234567890123456.0), "1.23456789012346E+15");
  EXPECT_EQ(*amount::Parse("1.23456789012346E+15"), 1.23456789012346E+15);  // 15 digits kept
  // Single-precision amounts carry seven significant digits: 12345678 rounds to 1.234568E+07.
  EXPECT_EQ(amount::FormatExp(12345678.0f), "1.234568E+07");
  EXPECT_EQ(amount::FormatInteger(1163), "1163");
  EXPECT_EQ(amount::FormatInteger(1162.7), "1162");  // the fraction is cut, not rounded
  EXPECT_EQ(amount::FormatInteger(-1162.7), "-1162");
  // A target past 1E+15 (a long game's level) stays plain digits, which the loader accepts.
  EXPECT_EQ(amount::FormatInteger(1e20), "100000000000000000000");
  EXPECT_TRUE(amount::IsIntegerText(amount::FormatInteger(3.4e17)));
  EXPECT_TRUE(amount::IsIntegerText("100"));
  EXPECT_FALSE(amount::IsIntegerText("1e2"));
  EXPECT_FALSE(amount::IsIntegerText(""));
}

// Whatever the formatters are given, what they write reads back, to the value it stands for.
TEST(AmountTextTest, EveryWrittenAmountReadsBack) {
  using D = std::numeric_limits<double>;
  using F = std::numeric_limits<float>;
  // Edges of the range, both zeros, and 999999999999999.5, which at 15 digits rounds up to 1E+15
  // and so crosses into the exponent form.
  std::vector<double> doubles = {
      D::max(), -D::max(), D::min(), D::denorm_min(),   -D::denorm_min(),
      0.0,      -0.0,      1e15,     999999999999999.5, 1.7976931348623e308};
  // A fixed seed, so that a failure comes back on the next run.
  std::mt19937_64 random(13);
  for (int i = 0; i < 20000; ++i) {
    // Random bits spread over the exponents, from tiny to huge; infinities and NaN are left out
    // here and tested below.
    uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) doubles.push_back(d);
  }
  for (double d : doubles) {
    std::string text = amount::Format(d);
    std::optional<double> back = amount::Parse(text);
    ASSERT_TRUE(back) << text << " written for " << d;
    // Compares texts, because 15 digits do not always give back the same double; writing the value
    // read must still give the same text.
    EXPECT_EQ(amount::Format(*back), text) << "written again as it was";
    // Rounding to 15 digits errs by at most 5 parts in 1e15, within this bound. Less-or-equal lets
    // zero pass, where both sides are 0.
    EXPECT_LE(std::fabs(*back - d), std::fabs(d) * 1e-14) << text;
  }
  // Rounding to nearest would end in 232, which lies beyond the largest double and could not be
  // read back, so the last digit is cut to 231.
  EXPECT_EQ(amount::Format(D::max()), "1.79769313486231E+308");
  // What has no finite text is replaced by one that reads back: infinity by the largest amount of
  // its sign, NaN by 0.
  EXPECT_EQ(amount::Format(D::infinity()), "1.79769313486231E+308");
  EXPECT_EQ(amount::Format(-D::infinity()), "-1.79769313486231E+308");
  EXPECT_EQ(amount::Format(D::quiet_NaN()), "0");

  std::vector<float> floats = {F::max(), -F::max(), F::min(), F::denorm_min(), F::infinity()};
  for (int i = 0; i < 20000; ++i) {
    uint32_t bits = static_cast<uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) floats.push_back(f);
  }
  for (float f : floats) {
    std::string text = amount::FormatExp(f);
    std::optional<float> back = amount::ParseSingle(text);
    ASSERT_TRUE(back) << text << " written for " << f;
    EXPECT_EQ(amount::FormatExp(*back), text);
  }
}

// Infinite, not-a-number and out-of-range amounts are damaged values like texts that are no
// numbers: the key's default at load, one warning each, and `save check` names them.
TEST_F(StatsTest, NonFiniteAndOutOfRangeAmountsAreDamaged) {
  const std::string kDigits39(39, '9');  // 1E+39: beyond single precision
  store->SetString("money", "Infinity");
  store->SetString("spaTipsPrice", "-infinity");
  store->SetString("stage2FeePrice", "1e400");
  store->SetString("exp", "NaN");
  store->SetString("expToLvl", kDigits39);
  store->SetString("levelReward", "nan");
  store->SetString("houseMoney1", "Infinity");
  engine::LogCapture log;
  Stats& s = Load();
  EXPECT_EQ(s.money, "0");
  EXPECT_EQ(s.spaTipsPrice, "110");
  EXPECT_EQ(s.stage(2).FeePrice, "600");
  EXPECT_EQ(s.exp, "0");
  EXPECT_EQ(s.ExpToLvl, "100");
  EXPECT_EQ(s.levelRewardValue, "10");
  // Seven bad texts are stored but six lines appear: houseMoney1 is not among the keys the loader
  // reads, while CheckRecord below looks at the banks too.
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_TRUE(log.ContainsSubstring("\"money\" holds \"Infinity\", which is not a finite number"));
  EXPECT_EQ(CheckRecord(*store).size(), 7u) << "the bank too";

  // A target below 1 would make every frame a level-up; the largest float is the last target.
  for (const char* bad : {"0", "-5"}) {
    store->SetString("expToLvl", bad);
    EXPECT_EQ(Load().ExpToLvl, "100") << bad;
  }
  // The largest float written out in full: accepted as it stands, where 39 nines were refused
  // above.
  store->SetString("expToLvl", "340282346638528859811704183484516925440");
  EXPECT_EQ(Load().ExpToLvl, "340282346638528859811704183484516925440");
}

TEST_F(StatsTest, WarningsQuoteAndShortenTheStoredText) {
  // 10 << 20 is 10485760 sevens, and the x makes 10485761 bytes, the size the warning has to state
  // instead of quoting the text whole.
  store->SetString("money", std::string(10 << 20, '7') + "x");
  // Holds an escape sequence and a line break, which must come out as visible \x1b and \n so that
  // one warning stays one line.
  store->SetString("exp", "\x1b[2J\n1");
  engine::LogCapture log;
  Load();
  ASSERT_EQ(log.lines().size(), 2u);
  for (const auto& line : log.lines()) {
    EXPECT_LT(line.text.size(), 300u) << line.text.substr(0, 300);
    // The cast keeps bytes above 0x7f from comparing as negative where char is signed.
    for (char c : line.text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line.text;
  }
  EXPECT_TRUE(log.ContainsSubstring("(10485761 bytes)"));
  EXPECT_TRUE(log.ContainsSubstring("\"\\x1b[2J\\n1\""));
}

TEST_F(StatsTest, CheckNamesPlaceCountsNoFloorCanHold) {
  store->SetInt("stage0PlacesOpened", 2147483647);
  store->SetInt("stage1PlacesCanBeOpened", 8);  // the sauna has eight
  store->SetInt("stage2PlacesCanBeOpened", -1);
  store->SetInt("stage3PlacesOpened", 7);
  // Indexed by floor. A count equal to the limit passes, so the 8 on floor 1 is no problem while
  // the 7 on floor 3 is one too many.
  const std::vector<int> places = {6, 8, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
  auto problems = CheckRecord(*store, places);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "stage0PlacesOpened: 2147483647 is out of range (floor 0 has 6 places)",
                          "stage2PlacesCanBeOpened: -1 is out of range (floor 2 has 6 places)",
                          "stage3PlacesOpened: 7 is out of range (floor 3 has 6 places)"}));
  // Without the floors' places only what no floor can hold is judged: a negative count.
  EXPECT_EQ(CheckRecord(*store),
            (std::vector<std::string>{"stage2PlacesCanBeOpened: -1 is negative"}));
}

TEST_F(StatsTest, AddMoneyWritesTheKeyAndFlushesWhenAsked) {
  Stats& s = Load();
  amount::AddMoney(2233 * static_cast<double>(1.9f), false);
  EXPECT_EQ(s.money, "4242.69994676113");
  EXPECT_EQ(store->GetString("money"), "4242.69994676113");
  EXPECT_EQ(store->saveCount(), 0);
  // Takes the fraction off again: the sum is 4000 to 15 digits, so a tiny binary remainder does
  // not show in the text.
  amount::AddMoney(-242.69994676113, true);
  EXPECT_EQ(s.money, "4000");
  // Both payments write the key, but just the one that asks for it flushes.
  EXPECT_EQ(store->saveCount(), 1);
}

TEST_F(StatsTest, StatsViewKeepsTheRecord) {
  engine::Scene scene;
  auto& view = scene.CreateObject("StatsView").AddComponent<StatsView>();
  EXPECT_TRUE(view.isShownRealStats);
  // The view points at the shared record itself, so it shows later changes without being told.
  EXPECT_EQ(view.stats, &Stats::getInstanse());
}

}  // namespace
