#include "ads/VeltrixRemoteData.h"

#include <string>

#include "ads/RemoteData.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

namespace {

// Levels far beyond any reachable one: a feature set to open there never opens, and the floors'
// level sums (the second house's level + 60) stay far from the int range's end.
constexpr int kMostLevel = 1000000;

// Without an agent (it could not be created, a logged error) the built-in default stands. A value
// outside [least, most] (a NaN too) is taken as the built-in default, with one logged line.
template <class T>
T Read(std::string_view key, T builtIn, T least, T most) {
  VeltrixAgent* agent = Veltrix::Agent();
  if (!agent || !agent->RemoteConfig) return builtIn;
  T value = agent->RemoteConfig->GetValue<T>(key);
  if (value >= least && value <= most) return value;
  engine::Log::Warning("remote value " + std::string(key) + " = " + engine::ToText(value) +
                       " is outside " + engine::ToText(least) + " to " + engine::ToText(most) +
                       "; using its default " + engine::ToText(builtIn));
  return builtIn;
}

const RemoteData kBuiltIn;

}  // namespace

int VeltrixRemoteData::hotTubsFrequency() {
  return Read<int>("hotTubsFrequency", kBuiltIn.hotTubsFrequency, -1, 1000);
}
float VeltrixRemoteData::flyBonusCoef() {
  return Read<float>("flyBonusCoef", kBuiltIn.flyBonusCoef, 0, 1000);
}
int VeltrixRemoteData::floatingRVFrequency() {
  return Read<int>("floatingRVFrequency", static_cast<int>(kBuiltIn.floatingRVFrequency), 1, 86400);
}
float VeltrixRemoteData::moneyRewardMultiply() {
  return Read<float>("moneyRewardMultiply", kBuiltIn.moneyRewardMultiply, 0, 1e6f);
}
int VeltrixRemoteData::startTimeGiftLevel() {
  return Read<int>("startTimeGiftLevel", kBuiltIn.startTimeGiftLevel, 0, kMostLevel);
}
int VeltrixRemoteData::startDailyLevel() {
  return Read<int>("startDailyLevel", kBuiltIn.startDailyLevel, 0, kMostLevel);
}
int VeltrixRemoteData::startRouletteLevel() {
  return Read<int>("startRouletteLevel", kBuiltIn.startRouletteLevel, 0, kMostLevel);
}
int VeltrixRemoteData::openMapLevel() {
  return Read<int>("openMapLevel", kBuiltIn.openMapLevel, 0, kMostLevel);
}
int VeltrixRemoteData::openSecondSpaLevel() {
  return Read<int>("openSecondSpaLevel", kBuiltIn.openSecondSpaLevel, 1, kMostLevel);
}

const std::vector<VeltrixRemoteData::Accessor>& VeltrixRemoteData::Accessors() {
  static const std::vector<Accessor> list = {
      {"hotTubsFrequency", "Int"},    {"flyBonusCoef", "Float"},
      {"floatingRVFrequency", "Int"}, {"moneyRewardMultiply", "Float"},
      {"startTimeGiftLevel", "Int"},  {"startDailyLevel", "Int"},
      {"startRouletteLevel", "Int"},  {"openMapLevel", "Int"},
      {"openSecondSpaLevel", "Int"},
  };
  return list;
}
