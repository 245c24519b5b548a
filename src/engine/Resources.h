#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Records loaded by resource path from assets/resources/: "Veltrix/Settings/VeltrixSettings"
// names assets/resources/Veltrix/Settings/VeltrixSettings.json. The assets folder is the one the
// build was configured with, or THERMAE_ASSETS when set. A missing or malformed file is a logged
// error and an empty result, never a crash. Paths that climb out of the resources folder (".."),
// or are absolute, are refused.
class Resources {
 public:
  // The resource's JSON; none, with one logged line, when it is missing, is not JSON or nests
  // deeper than kMaxJsonDepth (JsonText.h).
  static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
  static std::optional<std::string> LoadText(std::string_view resourcePath,
                                             std::string_view extension = ".txt");
  // The same without a log line: none, with `problem` set to one short phrase ("is missing",
  // "is not valid JSON", "is larger than 1 MiB"), for a caller that says it in a line of its own.
  static std::optional<nlohmann::json> ReadJson(std::string_view resourcePath,
                                                std::string* problem);
  // The same for a resource that must be a JSON object: other JSON is "is not a JSON object".
  static std::optional<nlohmann::json> ReadJsonObject(std::string_view resourcePath,
                                                      std::string* problem);

  // Resources are small records; a larger file is damaged or not ours, and is not read.
  static constexpr size_t kMaxResourceBytes = size_t{1} << 20;

  // The assets folder; tests point it elsewhere. An empty path restores the default.
  static std::string AssetsRoot();
  static void SetAssetsRoot(std::string path);
  // A file below the assets folder ("scene/layers.json").
  static std::string AssetPath(std::string_view relative);
};

}  // namespace engine
