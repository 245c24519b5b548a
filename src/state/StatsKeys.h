#pragma once

#include <string>
#include <variant>
#include <vector>

#include "state/Stats.h"

// The save store's key space in one place: the record's keys with their types, defaults and the
// fields they fill, in the order the loader reads them, and the names of the keys other parts of
// the game keep in the same store.
namespace statkeys {

enum class Kind {
  Int,
  Float,
  Text,         // free text
  Amount,       // a double written in the general 15-digit form ("money", prices)
  Exp,          // a float written in the general 7-digit form ("exp")
  IntegerText,  // a whole number written as plain digits ("expToLvl")
};

struct Key {
  using Field =
      std::variant<int Stats::*, float Stats::*, std::string Stats::*, Stats::CountedFloat Stats::*,
                   decltype(Stats::money) Stats::*, int Stats::Floor::*, float Stats::Floor::*,
                   std::string Stats::Floor::*, Stats::CountedInt Stats::Floor::*,
                   Stats::CountedFloat Stats::Floor::*, Stats::CountedText Stats::Floor::*>;

  std::string name;
  Kind kind;
  int floor;  // -1 for the record's scalar fields
  Field field;
  int intDefault = 0;
  float floatDefault = 0;
  std::string textDefault;

  bool IsInt() const { return kind == Kind::Int; }
  bool IsFloat() const { return kind == Kind::Float; }
  bool IsText() const { return !IsInt() && !IsFloat(); }
  // The field's value, and its change (counted where the field counts its changes). Asking for
  // another type than the key's throws std::bad_variant_access.
  int Int(const Stats& s) const;
  float Float(const Stats& s) const;
  const std::string& Text(const Stats& s) const;
  void SetInt(Stats& s, int value) const;
  void SetFloat(Stats& s, float value) const;
  void SetText(Stats& s, std::string value) const;
};

// The keys of the record, in load order: the original 223, then "sound".
const std::vector<Key>& RecordKeys();
// The key of that name, or null.
const Key* FindRecordKey(const std::string& name);

// Per-floor key names.
std::string FeePrice(int n);
std::string UpgradeLvl(int n);  // "fee{N}UpgradeLvl"
std::string FeePercent(int n);
std::string FeePercentAdd(int n);
std::string FeePriceCoof(int n);
std::string Capacity(int n);
std::string CapacityPrice(int n);
std::string CapacityLvl(int n);
std::string CapCoof(int n);
std::string Tips(int n);
std::string TipsPercent(int n);
std::string TipsPercentAdd(int n);
std::string TipsPrice(int n);
std::string TipsLvl(int n);
std::string TipsPriceCoof(int n);
std::string PlacesCanBeOpened(int n);
std::string PlacesOpened(int n);
std::string WashTime(int n);        // "stage{N}WashTime", read by the floors, never written
std::string HouseMoney(int house);  // "houseMoney{0}"
std::string CanGetReward(int day);  // "canGetReward_{0}"

// Keys outside the record.
inline constexpr const char* kCloseTime = "closeTime";
inline constexpr const char* kFreeSpinsCount = "freeSpinsCount";
inline constexpr const char* kCurrentGiftId = "currentGiftId";
inline constexpr const char* kDailyRewardDaysCount = "dailyRewardDaysCount";
inline constexpr const char* kLastRewardDateTime = "lastRewardDateTime";
inline constexpr const char* kLastRewardDateTimeClock = "Last Reward Date Time";
inline constexpr const char* kFreeSpin = "FreeSpin";
inline constexpr const char* kNextTimeGift = "nextTimeGiftKey";
inline constexpr const char* kHours24 = "hours24key";
// The latest game-clock second the offline offer has seen at a start; it only rises, so a device
// clock set back and forward again cannot pay for the same time twice.
inline constexpr const char* kOfflineClockMark = "offlineClockMark";

}  // namespace statkeys
