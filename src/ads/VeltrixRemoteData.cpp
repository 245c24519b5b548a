#include "ads/VeltrixRemoteData.h"

#include <string>

#include "ads/RemoteData.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

namespace {

// Without an agent (it could not be created, a logged error) the built-in default stands.
template <class T>
T Read(std::string_view key, T builtIn) {
  VeltrixAgent* agent = Veltrix::Agent();
  if (!agent || !agent->RemoteConfig) return builtIn;
  return agent->RemoteConfig->GetValue<T>(key);
}

const RemoteData kBuiltIn;

}  // namespace

int VeltrixRemoteData::hotTubsFrequency() {
  return Read<int>("hotTubsFrequency", kBuiltIn.hotTubsFrequency);
}
float VeltrixRemoteData::flyBonusCoef() {
  return Read<float>("flyBonusCoef", kBuiltIn.flyBonusCoef);
}
int VeltrixRemoteData::floatingRVFrequency() {
  return Read<int>("floatingRVFrequency", static_cast<int>(kBuiltIn.floatingRVFrequency));
}
float VeltrixRemoteData::moneyRewardMultiply() {
  return Read<float>("moneyRewardMultiply", kBuiltIn.moneyRewardMultiply);
}
int VeltrixRemoteData::startTimeGiftLevel() {
  return Read<int>("startTimeGiftLevel", kBuiltIn.startTimeGiftLevel);
}
int VeltrixRemoteData::startDailyLevel() {
  return Read<int>("startDailyLevel", kBuiltIn.startDailyLevel);
}
int VeltrixRemoteData::startRouletteLevel() {
  return Read<int>("startRouletteLevel", kBuiltIn.startRouletteLevel);
}
int VeltrixRemoteData::openMapLevel() { return Read<int>("openMapLevel", kBuiltIn.openMapLevel); }
int VeltrixRemoteData::openSecondSpaLevel() {
  return Read<int>("openSecondSpaLevel", kBuiltIn.openSecondSpaLevel);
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
