#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace app {

// A new folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. path() is empty when it could not be made.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "thermae") {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace app
