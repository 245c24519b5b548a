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

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

std::string Resources::AssetsRoot() {
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("THERMAE_ASSETS"); env && *env) return env;
  return THERMAE_ASSETS_DIR;
}

void Resources::SetAssetsRoot(std::string path) { RootOverride() = std::move(path); }

std::string Resources::AssetPath(std::string_view relative) {
  return AssetsRoot() + "/" + std::string(relative);
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath,
                                               std::string_view extension) {
  if (!SafeRelative(resourcePath)) {
    Log::Error("Resources: refused resource path '" + std::string(resourcePath) + "'");
    return std::nullopt;
  }
  std::string file = AssetPath("resources/" + std::string(resourcePath) + std::string(extension));
  auto text = ReadFile(file);
  if (!text)
    Log::Error("Resources: no resource '" + std::string(resourcePath) + "' (" + file + ")");
  return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
  auto text = LoadText(resourcePath, ".json");
  if (!text) return std::nullopt;
  std::string problem;
  auto parsed = ParseJsonText(*text, &problem);
  if (!parsed) Log::Error("Resources: resource '" + std::string(resourcePath) + "' " + problem);
  return parsed;
}

}  // namespace engine
