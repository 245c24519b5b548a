/*
 * Turns the remote parameters' settings record into typed lists and back. Load reads the resource
 * and passes it to FromJson, which leaves out what it cannot use, then to SetDefault, which
 * refreshes the base list and may seed the game's own. An absent list stays nullopt and is left
 * out by ToJson, so it remains distinct from an empty one.
 */
#include "sdk/RemoteConfigSettings.h"

#include "engine/Log.h"
#include "engine/LogText.h"
#include "engine/Resources.h"
#include "sdk/Veltrix.h"

std::string_view ParametersTypeName(ParametersTypeList type) {
  switch (type) {
    case ParametersTypeList::Float:
      return "Float";
    case ParametersTypeList::Int:
      return "Int";
    case ParametersTypeList::Bool:
      return "Bool";
    case ParametersTypeList::String:
      return "String";
  }
  // Reached only by a value outside the four enumerators, which is then named as text.
  return "String";
}

namespace {

// Accepts the enumerator's number or its exact name: 2 and "Bool" both give Bool, while 4, 1.0 and
// "bool" give nullopt, which makes ParseList skip the entry.
std::optional<ParametersTypeList> ParseType(const nlohmann::json& j) {
  if (j.is_number_integer()) {
    int v = j.get<int>();
    if (v >= 0 && v <= 3) return static_cast<ParametersTypeList>(v);
    return std::nullopt;
  }
  if (j.is_string()) {
    for (auto t : {ParametersTypeList::Float, ParametersTypeList::Int, ParametersTypeList::Bool,
                   ParametersTypeList::String})
      if (j.get<std::string>() == ParametersTypeName(t)) return t;
  }
  return std::nullopt;
}

// A missing member or one that is not an array gives nullopt. An empty array gives an empty list,
// and so does one in which no entry fits, because entries are dropped one by one.
std::optional<std::vector<CustomParameters>> ParseList(const nlohmann::json& json,
                                                       const char* name) {
  if (!json.contains(name)) return std::nullopt;
  const nlohmann::json& list = json[name];
  if (!list.is_array()) {
    engine::Log::Error(Veltrix::Tag() + "): RemoteConfigSettings." + name +
                       " is not a list; it is taken as missing.");
    return std::nullopt;
  }
  std::vector<CustomParameters> out;
  for (const auto& e : list) {
    std::optional<ParametersTypeList> type;
    if (e.is_object() && e.contains("type")) type = ParseType(e["type"]);
    // The object test comes first and each contains precedes its subscript, so the chain stops
    // before reading a key that is not there.
    bool ok = e.is_object() && e.contains("key") && e["key"].is_string() && e.contains("value") &&
              e["value"].is_string() && type;
    if (!ok) {
      // The replace handler keeps dump from throwing when the entry holds invalid UTF-8.
      engine::Log::Error(
          Veltrix::Tag() + "): RemoteConfigSettings." + name + " entry " +
          engine::Quoted(e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) +
          " needs a text key, a text value and a type; it is skipped.");
      continue;
    }
    // The value stays text and is not compared with its type here: "15" with type Float is kept as
    // "15".
    out.push_back({e["key"].get<std::string>(), e["value"].get<std::string>(), *type});
  }
  return out;
}

// Types are written by name, which ParseType reads back.
nlohmann::json ListJson(const std::vector<CustomParameters>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& p : list)
    out.push_back({{"key", p.key}, {"value", p.value}, {"type", ParametersTypeName(p.type)}});
  return out;
}

}  // namespace

// SetDefault compares the version and the number of entries, not their contents. A changed default
// here therefore reaches a record of the same version only if the count changes too.
const std::vector<CustomParameters>& RemoteConfigSettings::BaseList() {
  using T = ParametersTypeList;
  static const std::vector<CustomParameters> list = {
      {"ads_interAdEnable", "true", T::Bool},          {"ads_bannerAdEnable", "true", T::Bool},
      {"timer_minTimeToInterAfterRV", "15", T::Float}, {"ads_minGameLevelForInterAd", "0", T::Int},
      {"timer_minTimeBetweenInterAd", "15", T::Float}, {"other_timeOutdatedRP", "0", T::Float},
      {"sdk_needConnectionForStart", "true", T::Bool}, {"ads_showBannerFon", "true", T::Bool},
      {"debug_WindowEnable", "true", T::Bool},         {"sdk_AB", "Default", T::String},
      {"rate_levelForRequest", "2", T::Int},
  };
  return list;
}

const std::vector<CustomParameters>& RemoteConfigSettings::ExampleList() {
  using T = ParametersTypeList;
  static const std::vector<CustomParameters> list = {
      {"exampleFloat", "44.55", T::Float},
      {"exampleInt", "111222", T::Int},
      {"exampleBool", "true", T::Bool},
      {"exampleString", "--text--", T::String},
  };
  return list;
}

// A root that is not an object gives a record with default fields. A single field of the wrong
// kind keeps its default and is logged, and the rest is still read.
std::unique_ptr<RemoteConfigSettings> RemoteConfigSettings::FromJson(const nlohmann::json& json) {
  auto s = std::make_unique<RemoteConfigSettings>();
  if (!json.is_object()) return s;
  auto wrong = [](const char* name, const char* what) {
    engine::Log::Warning(Veltrix::Tag() + "): RemoteConfigSettings." + name + " is not " + what +
                         "; it is taken as missing.");
  };
  if (json.contains("_settingVXVersion")) {
    if (json["_settingVXVersion"].is_string())
      s->_settingVXVersion = json["_settingVXVersion"].get<std::string>();
    else
      wrong("_settingVXVersion", "a text");
  }
  if (json.contains("_initExample")) {
    if (json["_initExample"].is_boolean())
      s->_initExample = json["_initExample"].get<bool>();
    else
      wrong("_initExample", "true or false");
  }
  s->BaseParameters = ParseList(json, "BaseParameters");
  s->Parameters = ParseList(json, "Parameters");
  return s;
}

nlohmann::json RemoteConfigSettings::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  j["_settingVXVersion"] = _settingVXVersion;
  j["_initExample"] = _initExample;
  if (BaseParameters) j["BaseParameters"] = ListJson(*BaseParameters);
  if (Parameters) j["Parameters"] = ListJson(*Parameters);
  return j;
}

std::unique_ptr<RemoteConfigSettings> RemoteConfigSettings::Load(std::string* problem) {
  std::string why;
  auto json = engine::Resources::ReadJsonObject(kResourcePath, &why);
  if (!json) {
    if (problem) *problem = std::string(kResourcePath) + " " + why;
    return nullptr;
  }
  auto s = FromJson(*json);
  s->SetDefault();
  return s;
}

void RemoteConfigSettings::SetDefault() {
  // The base list is replaced as a whole, so values edited in the record are lost when this
  // applies. A record of the current version with 10 entries is replaced by the 11 of BaseList.
  if (_settingVXVersion != Veltrix::VeltrixVersion || !BaseParameters ||
      BaseParameters->size() != BaseList().size()) {
    BaseParameters = BaseList();
    _settingVXVersion = std::string(Veltrix::VeltrixVersion);
  }
  // Any entry of the game's own marks the seeding as done. Once the flag is true, an empty or
  // missing list is left as it is.
  if (Parameters && !Parameters->empty()) {
    _initExample = true;
  } else if (!_initExample) {
    _initExample = true;
    Parameters = ExampleList();
  }
}
