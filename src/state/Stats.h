#pragma once

#include <array>
#include <string>

// The single game-state record: every persistent number of the spa economy. Each saved field has a
// fixed key in the save store (see StatsKeys.h). Created with its built-in values on first access
// through `getInstanse`, filled by `loadStat` at scene start, and never replaced or reset; game
// code reads and changes the fields directly and writes the matching key itself.
class Stats {
 public:
  static constexpr int kFloors = 12;

  // The fields of one floor N. Their keys are `stage{N}FeePrice` and so on (StatsKeys.h); the
  // record keeps them grouped per floor rather than as twelve copies of every name.
  struct Floor {
    std::string Title;          // built in: upper-case floor name, never saved
    std::string Fee;            // built in: base entry fee (integer text), never saved
    std::string FeePrice;       // price of the next entry-fee upgrade (amount text)
    float FeePercent = 0;       // entry-fee bonus bought for this floor, in percent
    float FeePercentAdd = 0;    // percent one entry-fee upgrade adds
    int UpgradeLvl = 1;         // entry-fee upgrade level (key fee{N}UpgradeLvl)
    float FeePriceCoof = 2;     // entry-fee price multiplier
    int Capacity = 1;           // places bought
    int MaxCapacity = 6;        // built in; not read anywhere
    std::string CapacityPrice;  // price of the next capacity upgrade
    int CapacityLvl = 1;
    float CapCoof = 1.9f;      // capacity price multiplier
    std::string Tips;          // loaded, never written or read
    float TipsPercent = 0;     // tips in percent of the entry fee
    float TipsPercentAdd = 5;  // percent one tips upgrade adds
    std::string TipsPrice;     // price of the next tips ("personnel") upgrade
    int TipsLvl = 1;           // 1: no employee yet
    float TipsPriceCoof = 2;
    int PlacesCanBeOpened = 0;
    int PlacesOpened = 0;  // 0: the floor is still closed
  };

  static Stats& getInstanse();

  int firstLaunch = 1;
  std::string money = "0";
  int vibrate = 1;
  int sound = 1;  // 1: the game's sounds are heard (the settings switch); anything else: silent
  std::string levelRewardValue = "10";
  int spaTipsLvl = 1;
  std::string spaTipsPrice = "110";
  float spaTipsPercent = 0;
  float spaTipsPercentAdd = 15;
  float spaTipsPriceCoof = 2;
  int spaEntryFeeLvl = 1;
  std::string spaEntryFeePrice = "100";
  float spaEntryFeePercent = 0;
  float spaEntryFeePercentAdd = 50;
  float spaEntryPriceCoof = 2;
  int lastOpenStage = 0;
  std::string exp = "0";
  std::string ExpToLvl = "100";
  float expCoof = 2;
  int lvl = 1;

  std::array<Floor, kFloors> stages;
  Floor& stage(int n) { return stages.at(static_cast<size_t>(n)); }

  // The mixed-case floor names of the new-floor announcement, for floors 1 to 11 (index floor − 1).
  static const std::array<const char*, kFloors - 1> kOpenStageNames;

 private:
  Stats();
};
