/*
 * Answers typed reads of named parameters from one of two sources: the defaults table built from
 * the settings lists or, once the service is ready and has been given that table, the service's
 * texts. GetValue picks the source through RawValue, and ReadValue converts the answer and falls
 * back. A finished fetch only sets _isNewData; ApplyRemoteData activates the values, tells the
 * listeners and starts the next fetch. Values therefore change when a caller asks for it, except
 * after the first fetch, which applies itself.
 */
#include "sdk/VeltrixRemoteConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "platform/RemoteConfigService.h"
#include "sdk/AdController.h"
#include "sdk/DebugController.h"
#include "sdk/FirebaseController.h"
#include "sdk/RatingController.h"
#include "sdk/RemoteConfigSettings.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

namespace {

// Replaces the first "{0}" and then the first "{1}"; a pattern without a mark is left as it is, so
// callers with one argument can omit b.
std::string Format(std::string pattern, std::string_view a, std::string_view b = {}) {
  if (auto p = pattern.find("{0}"); p != std::string::npos) pattern.replace(p, 3, a);
  if (auto p = pattern.find("{1}"); p != std::string::npos) pattern.replace(p, 3, b);
  return pattern;
}

// The settings' float texts may use either "." or "," for the decimal separator.
std::optional<float> ParseSettingsFloat(std::string text) {
  // Both separators are made one so that a single count finds texts with two: "1,5" and "1.5" both
  // give 1.5, while "1,234.5" is refused rather than guessed at.
  std::replace(text.begin(), text.end(), '.', ',');
  if (std::count(text.begin(), text.end(), ',') > 1) return std::nullopt;
  std::replace(text.begin(), text.end(), ',', '.');
  return engine::ParseFloat(text);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tower is undefined for negative char values,
  // which non-ASCII bytes can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Conversions of a text (from the service, or a Bool/String default) and of numeric defaults.
template <class T>
std::optional<T> FromText(const std::string& text);
// Letter case is ignored, so "True" is true, but "1" or "yes" is no bool and yields nullopt.
template <>
std::optional<bool> FromText<bool>(const std::string& text) {
  std::string t = Lower(text);
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}
template <>
std::optional<int> FromText<int>(const std::string& text) {
  return engine::ParseInt(text);
}
template <>
std::optional<float> FromText<float>(const std::string& text) {
  return engine::ParseFloat(text);
}
// A text always converts, even an empty one, so a string read from the service never reaches the
// fallback in ReadValue.
template <>
std::optional<std::string> FromText<std::string>(const std::string& text) {
  return text;
}

// Converts a table entry to the type asked for, which may differ from the type it was defined
// with. Text entries, Bool parameters included, go through FromText; a number read as bool is true
// unless 0, and a float read as int is rounded, so 2.4 gives 2.
template <class T>
std::optional<T> FromDefault(const VeltrixRemoteConfig::DefaultValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return FromText<T>(*text);
  double number = std::holds_alternative<float>(value) ? std::get<float>(value)
                                                       : static_cast<double>(std::get<int>(value));
  if constexpr (std::is_same_v<T, bool>) {
    return number != 0;
  } else if constexpr (std::is_same_v<T, int>) {
    if (std::holds_alternative<int>(value)) return std::get<int>(value);
    return engine::RoundToInt(std::get<float>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return static_cast<float>(number);
  } else {
    return std::holds_alternative<int>(value) ? engine::ToText(std::get<int>(value))
                                              : engine::ToText(std::get<float>(value));
  }
}

}  // namespace

VeltrixRemoteConfig::VeltrixRemoteConfig(VeltrixAgent& agent) : agent_(agent) {
  internetListener_ =
      AdController::InternetChanges.AddListener([this](bool s) { InternetStatus(s); });
  GenerateDefaultValue();
}

VeltrixRemoteConfig::~VeltrixRemoteConfig() {
  *alive_ = false;
  AdController::InternetChanges.RemoveListener(internetListener_);
}

// False as well while the agent has not built its Firebase controller yet, so reads during
// start-up are answered by the table.
bool VeltrixRemoteConfig::ServiceReady() const {
  return agent_.FirebaseInit && agent_.FirebaseInit->isDone;
}

const std::map<std::string, VeltrixRemoteConfig::DefaultValue, std::less<>>&
VeltrixRemoteConfig::DefaultsValue() {
  if (!_defaultsValue) GenerateDefaultValue();
  return *_defaultsValue;
}

void VeltrixRemoteConfig::GenerateDefaultValue() {
  // The table exists from here on even when the settings are missing: it is then empty,
  // DefaultsValue can return it, and the error is not logged again on each read.
  _defaultsValue.emplace();
  auto& table = *_defaultsValue;
  const RemoteConfigSettings* settings = agent_.SettingsRemoteConfig.get();
  if (!settings || !settings->Parameters || settings->Parameters->empty()) {
    engine::Log::Error(Veltrix::Tag() +
                       "): Cannot get Default parameters! Check RemoteConfig Settings. Check value "
                       "and type.");
    return;
  }
  // Base parameters go first, and since the first definition of a key is kept, an entry of
  // Parameters cannot override a base one.
  std::vector<const CustomParameters*> all;
  if (settings->BaseParameters)
    for (const auto& p : *settings->BaseParameters) all.push_back(&p);
  for (const auto& p : *settings->Parameters) all.push_back(&p);
  const std::string tag = Veltrix::Tag();
  for (const CustomParameters* p : all) {
    bool taken = table.find(p->key) != table.end();
    switch (p->type) {
      case ParametersTypeList::Float: {
        auto v = ParseSettingsFloat(p->value);
        // A key already in the table ends in the same branch and message as a text that is no
        // number; either way the entry is skipped.
        if (!v || taken) {
          engine::Log::Error(tag + Format("): Incorrect value {0} in {1}. Cannot parce to float.",
                                          p->value, p->key));
          break;
        }
        table.emplace(p->key, *v);
        break;
      }
      case ParametersTypeList::Int: {
        auto v = engine::ParseInt(p->value);
        if (!v || taken) {
          engine::Log::Error(tag + Format("): Incorrect value {0} in {1}. Cannot parce to int.",
                                          p->value, p->key));
          break;
        }
        table.emplace(p->key, *v);
        break;
      }
      // Kept as text, and a wrong one is logged but still stored. "True" is logged here yet reads
      // as true later, while "yes" fails to convert and a bool read gives false.
      case ParametersTypeList::Bool:
        if (p->value != "true" && p->value != "false")
          engine::Log::Error(
              tag + Format("): Incorrect value {0}. Cannot parce to bool. Need 'true' or 'false' "
                           "value.",
                           p->key));
        [[fallthrough]];
      case ParametersTypeList::String:
        if (taken) {
          // The lists are written by hand; the first definition of a name wins.
          engine::Log::Error(tag + "): Parameter " + p->key +
                             " is defined twice. The first definition is used.");
          break;
        }
        table.emplace(p->key, p->value);
        break;
    }
  }
}

void VeltrixRemoteConfig::SetDefault() {
  const auto& table = DefaultsValue();
  platform::RemoteConfigService::Defaults defaults;
  for (const auto& [k, v] : table) defaults.emplace_back(k, v);
  agent_.services().remoteConfig().SetDefaults(defaults);
  // Set before the listeners are told, so that the values they re-read already come from the
  // service.
  defaultsPushed_ = true;
  isApplyNewDataAction.Invoke();
}

std::optional<std::string> VeltrixRemoteConfig::RawValue(std::string_view parameter,
                                                         bool& fromService) {
  // Until the defaults are pushed the service knows none of the names and would answer empty
  // texts (an event sent in that moment would carry an empty A/B group): the table answers.
  fromService = ServiceReady() && defaultsPushed_;
  if (fromService) return agent_.services().remoteConfig().GetValue(parameter);
  return std::nullopt;
}

namespace {

// Tries the chosen source first. If the service sends "abc" for an int whose default is 5, the
// error is logged and 5 returned; a name that is in neither place gives T{} unless a string was
// asked of the service.
template <class T>
T ReadValue(VeltrixRemoteConfig& config, std::string_view parameter, bool ready,
            const std::string& serviceText) {
  const auto& table = config.DefaultsValue();
  auto it = table.find(parameter);
  std::optional<T> value;
  if (ready)
    value = FromText<T>(serviceText);
  else if (it != table.end())
    value = FromDefault<T>(it->second);
  if (value) return *value;
  engine::Log::Error(Veltrix::Tag() +
                     Format("): Cannot get value from parameter {0}. Check ParametersList value "
                            "and type. (return default value)",
                            parameter));
  if (it != table.end())
    if (auto fallback = FromDefault<T>(it->second)) return *fallback;
  return T{};
}

}  // namespace

template <class T>
T VeltrixRemoteConfig::GetValue(std::string_view parameter) {
  bool ready = false;
  auto text = RawValue(parameter, ready);
  return ReadValue<T>(*this, parameter, ready, text.value_or(""));
}

// These match the extern template lines of the header. A further type needs a line in both places
// and its own FromText, or the program does not link.
template bool VeltrixRemoteConfig::GetValue<bool>(std::string_view parameter);
template int VeltrixRemoteConfig::GetValue<int>(std::string_view parameter);
template float VeltrixRemoteConfig::GetValue<float>(std::string_view parameter);
template std::string VeltrixRemoteConfig::GetValue<std::string>(std::string_view parameter);

void VeltrixRemoteConfig::GetRemoteDataAsync(bool autoApply) {
  if (!UtilityTools::isSupportedPlayer() || !ServiceReady()) return;
  // Debug mode passes a cache age of 0; otherwise the age is itself a remote parameter.
  double cacheSeconds = DebugController::isDebug() ? 0 : GetValue<float>("other_timeOutdatedRP");
  std::weak_ptr<bool> alive = alive_;
  agent_.services().remoteConfig().Fetch(cacheSeconds, [this, alive, autoApply] {
    if (auto a = alive.lock(); !a || !*a) return;
    // Must come before ApplyRemoteData, which activates nothing while the flag is down.
    _isNewData = true;
    if (autoApply) ApplyRemoteData();
  });
}

bool VeltrixRemoteConfig::ApplyRemoteData() {
  if (!UtilityTools::isSupportedPlayer() || !ServiceReady()) return false;
  RatingController::Request();
  bool applied = false;
  if (_isNewData) {
    agent_.services().remoteConfig().Activate();
    // Lowered before the listeners run, so that one calling ApplyRemoteData again does not
    // activate the same values twice.
    _isNewData = false;
    isApplyNewDataAction.Invoke();
    applied = true;
  }
  // Passing false keeps this from becoming a loop of fetch, apply and fetch: the new values wait
  // for the next call.
  GetRemoteDataAsync(false);
  return applied;
}

void VeltrixRemoteConfig::InternetStatus(bool status) {
  if (status) GetRemoteDataAsync(false);
}

// Gives an empty text while the service is not ready. tokenRequested_ keeps repeated calls from
// starting a second request; a failed answer lowers it, so the next call asks again.
std::string VeltrixRemoteConfig::GetFirebaseToken() {
  if (_firebaseToken.empty() && ServiceReady()) {
    if (!tokenRequested_) {
      tokenRequested_ = true;
      std::weak_ptr<bool> alive = alive_;
      agent_.services().remoteConfig().InstallationToken(
          [this, alive](std::optional<std::string> token) {
            if (auto a = alive.lock(); !a || !*a) return;
            tokenRequested_ = false;
            if (token) _firebaseToken = *token;
          });
    }
    // Checked again because the answer may have arrived during the call above.
    if (_firebaseToken.empty()) return "...";
  }
  return _firebaseToken;
}

engine::Task VeltrixRemoteConfig::WaitFirebase() {
  while (!ServiceReady()) co_await engine::RealSeconds(0.05f);
  // The defaults go first, since the fetch reads its cache age through GetValue and the service
  // must know that name by then.
  SetDefault();
  GetRemoteDataAsync(true);
}
