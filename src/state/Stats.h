#pragma once

#include <array>
#include <string>

#include "state/StatsField.h"

// The single game-state record: every persistent number of the spa economy. Each saved field has a
// fixed key in the save store (see StatsKeys.h). Created with its built-in values on first access
// through `getInstanse`, filled by `loadStat` at scene start, and never replaced or reset; game
// code reads and changes the fields directly and writes the matching key itself.
//
// The fields the floors' per-frame refresh reads are StatsFields: every change of one moves a
// change count on (the money its own), and the refresh passes over a frame in which neither count
// moved. A field that refresh comes to read must become one too.
class Stats {
 public:
  static constexpr int kFloors = 12;
  using CountedInt = StatsField<int>;
  using CountedFloat = StatsField<float>;
  using CountedText = StatsField<std::string>;

  // Changes so far of the counted fields other than the money, and of the money.
  static uint64_t FloorsVersion() { return StatsChanges::Count(StatsPart::Floors); }
  static uint64_t MoneyVersion() { return StatsChanges::Count(StatsPart::Money); }

  // The fields of one floor N. Their keys are `stage{N}FeePrice` and so on (StatsKeys.h); the
  // record keeps them grouped per floor rather than as twelve copies of every name.
  struct Floor {
    std::string Title;            // built in: upper-case floor name, never saved
    CountedText Fee;              // built in: base entry fee (integer text), never saved
    CountedText FeePrice;         // price of the next entry-fee upgrade (amount text)
    CountedFloat FeePercent = 0;  // entry-fee bonus bought for this floor, in percent
    float FeePercentAdd = 0;      // percent one entry-fee upgrade adds
    CountedInt UpgradeLvl = 1;    // entry-fee upgrade level (key fee{N}UpgradeLvl)
    float FeePriceCoof = 2;       // entry-fee price multiplier
    CountedInt Capacity = 1;      // places bought
    int MaxCapacity = 6;          // built in; not read anywhere
    CountedText CapacityPrice;    // price of the next capacity upgrade
    int CapacityLvl = 1;
    float CapCoof = 1.9f;          // capacity price multiplier
    std::string Tips;              // loaded, never written or read
    CountedFloat TipsPercent = 0;  // tips in percent of the entry fee
    float TipsPercentAdd = 5;      // percent one tips upgrade adds
    CountedText TipsPrice;         // price of the next tips ("personnel") upgrade
    CountedInt TipsLvl = 1;        // 1: no employee yet
    float TipsPriceCoof = 2;
    CountedInt PlacesCanBeOpened = 0;
    CountedInt PlacesOpened = 0;  // 0: the floor is still closed
  };

  // Inline: every floor asks for the record every frame.
  static Stats& getInstanse() {
    static Stats record;
    return record;
  }

  int firstLaunch = 1;
  StatsField<std::string, StatsPart::Money> money = std::string("0");
  int vibrate = 1;
  int sound = 1;  // 1: the game's sounds are heard (the settings switch); anything else: silent
  std::string levelRewardValue = "10";
  int spaTipsLvl = 1;
  std::string spaTipsPrice = "110";
  CountedFloat spaTipsPercent = 0;
  float spaTipsPercentAdd = 15;
  float spaTipsPriceCoof = 2;
  int spaEntryFeeLvl = 1;
  std::string spaEntryFeePrice = "100";
  CountedFloat spaEntryFeePercent = 0;
  float spaEntryFeePercentAdd = 50;
  float spaEntryPriceCoof = 2;
  int lastOpenStage = 0;
  std::string exp = "0";
  std::string ExpToLvl = "100";
  float expCoof = 2;
  int lvl = 1;

  std::array<Floor, kFloors> stages;
  Floor& stage(int n) { return stages.at(static_cast<size_t>(n)); }
  const Floor& stage(int n) const { return stages.at(static_cast<size_t>(n)); }

  // The mixed-case floor names of the new-floor announcement, for floors 1 to 11 (index floor − 1).
  static const std::array<const char*, kFloors - 1> kOpenStageNames;

 private:
  Stats();
};
