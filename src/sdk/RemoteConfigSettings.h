#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

enum class ParametersTypeList { Float = 0, Int = 1, Bool = 2, String = 3 };

// "Float", "Int", "Bool", "String".
std::string_view ParametersTypeName(ParametersTypeList type);

// One remote parameter: its name, its default as text and its type.
struct CustomParameters {
  std::string key;
  std::string value;
  ParametersTypeList type = ParametersTypeList::String;
  friend bool operator==(const CustomParameters&, const CustomParameters&) = default;
};

// The remote parameters' settings record, from the resource
// "Veltrix/Settings/RemoteConfigSettings": the SDK's base list (rebuilt whenever the SDK version
// changes) and the game's own list. Owned by the agent; read-only once loaded and set up.
class RemoteConfigSettings {
 public:
  static constexpr std::string_view kResourcePath = "Veltrix/Settings/RemoteConfigSettings";

  std::string _settingVXVersion;
  bool _initExample = false;
  // None when the record has no such list.
  std::optional<std::vector<CustomParameters>> BaseParameters;
  std::optional<std::vector<CustomParameters>> Parameters;

  // The record from the resource, set up with SetDefault; none, with why in `problem` ("... is not
  // valid JSON"), when it is missing, not a JSON object or too large. The agent says it in its
  // one line about the settings.
  static std::unique_ptr<RemoteConfigSettings> Load(std::string* problem = nullptr);
  // The record from JSON (entries that are not {key, value, type} are logged and skipped); not yet
  // set up.
  static std::unique_ptr<RemoteConfigSettings> FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

  // Rebuilds the base list when it is stale, and seeds an empty game list with the examples once.
  void SetDefault();

  // The SDK's base list, in its order.
  static const std::vector<CustomParameters>& BaseList();
  // The examples an empty game list is seeded with.
  static const std::vector<CustomParameters>& ExampleList();
};
