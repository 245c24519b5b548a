/*
 * Picks default places for the save and the picture cache from environment variables, and puts
 * into words why a path cannot be written. An empty string means no folder in the one case and no
 * problem in the other.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace app {

std::string DefaultSavePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/thermae/save.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/thermae/save.db";
  return "thermae-save.db";
}

std::string PictureCacheFolder() {
  // Unlike the XDG variables, this one counts even when set to nothing: the empty value is
  // returned and no later variable is tried.
  if (const char* chosen = std::getenv("THERMAE_PICTURE_CACHE"))
    return std::string_view(chosen) == "off" ? std::string() : std::string(chosen);
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::string(xdg) + "/thermae/pictures";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.cache/thermae/pictures";
  return {};
}

std::unique_ptr<art::PictureCache> OpenPictureCache(std::function<void(const std::string&)> log) {
  std::string folder = PictureCacheFolder();
  if (folder.empty()) return nullptr;
  return std::make_unique<art::PictureCache>(folder, art::ArtBuildIdentity(), std::move(log));
}

std::string WriteProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  if (p.filename().empty()) return "it names a folder, not a file";
  if (fs::is_directory(p, ec)) return "it is a folder";
  fs::path folder = p.parent_path();
  // A bare name such as save.db has no parent path, so the current folder is checked.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "there is no folder '" + folder.string() + "'";
  if (access(folder.c_str(), W_OK) != 0)
    return "the folder '" + folder.string() + "' is not writable";
  // Asked of existing files alone, since access() also fails for a file still to be made.
  if (fs::exists(p, ec) && access(p.c_str(), W_OK) != 0) return "the file is not writable";
  return {};
}

}  // namespace app
