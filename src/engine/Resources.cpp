/*
 * Finds the assets folder and reads text and JSON records below it. Loads go through Read, which
 * checks the relative path, builds the file name and passes it to ReadFile, so a failure comes
 * back as an empty optional with a short phrase. LoadText and LoadJson log that phrase, while
 * ReadJson and ReadJsonObject hand it to the caller. The root override is the only state kept
 * between calls; records are read from disk again on every load.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/JsonText.h"
#include "engine/Log.h"

#ifndef THERMAE_ASSETS_DIR
#define THERMAE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::string& RootOverride() {
  static std::string root;
  return root;
}

// Compares whole path parts, split at either kind of slash: "a/../b" is refused, but "a..b/c"
// passes because no part equals "..".
bool SafeRelative(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find_first_of("/\\", start);
    if (slash == std::string_view::npos) slash = p.size();
    if (p.substr(start, slash - start) == "..") return false;
    start = slash + 1;
  }
  return true;
}

// The file's text; none with `problem` set when it is missing or too large.
std::optional<std::string> ReadFile(const std::string& path, std::string& problem) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    problem = "is missing";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last block is usually short: read then fails, yet gcount still holds its bytes. The next
  // read yields zero and ends the loop.
  while (f.read(buffer, sizeof buffer) || f.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(f.gcount()));
    // Tested after each block, so an oversized file is given up at most one buffer past the limit.
    // Exactly 1048576 bytes still passes.
    if (text.size() > Resources::kMaxResourceBytes) {
      problem = "is larger than 1 MiB";
      return std::nullopt;
    }
  }
  return text;
}

// The resource's text, or none with one short phrase in `problem`.
std::optional<std::string> Read(std::string_view resourcePath, std::string_view extension,
                                std::string& file, std::string& problem) {
  if (!SafeRelative(resourcePath)) {
    problem = "is not a path inside the resources folder";
    return std::nullopt;
  }
  // Set only once the path is accepted; LoadText takes an empty `file` to mean a refused path.
  file = Resources::AssetPath("resources/" + std::string(resourcePath) + std::string(extension));
  return ReadFile(file, problem);
}

}  // namespace

std::string Resources::AssetsRoot() {
  if (!RootOverride().empty()) return RootOverride();
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("THERMAE_ASSETS"); env && *env) return env;
  return THERMAE_ASSETS_DIR;
}

void Resources::SetAssetsRoot(std::string path) { RootOverride() = std::move(path); }

std::string Resources::AssetPath(std::string_view relative) {
  return AssetsRoot() + "/" + std::string(relative);
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath,
                                               std::string_view extension) {
  std::string file, problem;
  auto text = Read(resourcePath, extension, file, problem);
  if (text) return text;
  if (file.empty())
    Log::Error("Resources: refused resource path '" + std::string(resourcePath) + "'");
  else if (problem == "is missing")
    Log::Error("Resources: no resource '" + std::string(resourcePath) + "' (" + file + ")");
  else
    Log::Error("Resources: resource '" + std::string(resourcePath) + "' " + problem + " (" + file +
               ")");
  return std::nullopt;
}

std::optional<nlohmann::json> Resources::ReadJson(std::string_view resourcePath,
                                                  std::string* problem) {
  std::string file, why;
  auto text = Read(resourcePath, ".json", file, why);
  std::optional<nlohmann::json> parsed;
  // Parsing is skipped when the read failed, so `why` keeps the phrase from Read.
  if (text) parsed = ParseJsonText(*text, &why);
  if (!parsed && problem) *problem = why;
  return parsed;
}

std::optional<nlohmann::json> Resources::ReadJsonObject(std::string_view resourcePath,
                                                        std::string* problem) {
  auto json = ReadJson(resourcePath, problem);
  if (json && !json->is_object()) {
    if (problem) *problem = "is not a JSON object";
    return std::nullopt;
  }
  return json;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
  auto text = LoadText(resourcePath, ".json");
  // LoadText has already logged the failure; a second line here would repeat it.
  if (!text) return std::nullopt;
  std::string problem;
  auto parsed = ParseJsonText(*text, &problem);
  if (!parsed) Log::Error("Resources: resource '" + std::string(resourcePath) + "' " + problem);
  return parsed;
}

}  // namespace engine
