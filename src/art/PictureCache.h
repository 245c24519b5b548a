#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "art/ArtKit.h"

namespace art {

// Painted pictures kept on disk between runs, so that a start paints only what it has not
// painted before. Owns nothing but its folder's files; the renderer asks it for each picture it
// would paint, by a key that names everything the picture depends on besides the art code (id,
// sizes, window, pose), and the art code itself is named by the build identity given to the
// constructor: each identity has a folder of its own, so pictures of other art code are never read.
// A file that is damaged, truncated or of another key is ignored and painted again (one log line
// per run); a folder that cannot be written only costs the painting. The folder is kept under a
// size cap: when a run's writes take it past the cap, the pictures least recently used (written,
// or read on an earlier day) are removed down to three quarters of it. Main thread only.
class PictureCache {
 public:
  struct Stats {
    int64_t read = 0;     // pictures read from disk
    int64_t painted = 0;  // pictures painted (and stored, unless the folder refuses)
    int64_t damaged = 0;  // files ignored as damaged
    int64_t unwritten = 0;
  };

  // `folder` holds one folder per identity (made when first written); `log` gets the one line
  // about a damaged file, if any.
  PictureCache(std::string folder, std::string_view identity,
               std::function<void(const std::string&)> log = {},
               uint64_t capBytes = kDefaultCapBytes);

  // The picture stored under `key`, or else the one `paint` gives, stored for the next run.
  Pixels Get(std::string_view key, const std::function<Pixels()>& paint);

  // The key of a figure's picture: the figure as the kit reads it, not the engine's ids for its
  // kind and pose, which a run hands out in the order it meets them.
  static std::string FigureKey(const Figure& figure, int width, int height);

  const Stats& stats() const { return stats_; }
  // The folder this identity's pictures live in.
  const std::string& folder() const { return folder_; }

  // How many folders of other identities are kept beside the current one (the newest); older
  // ones are removed when the current one is made.
  static constexpr int kOtherIdentitiesKept = 2;
  // A start paints about 12 MB; other window sizes add theirs.
  static constexpr uint64_t kDefaultCapBytes = 64ULL << 20;

 private:
  bool Read(const std::string& path, std::string_view key, Pixels& out);
  void Write(const std::string& path, std::string_view key, const Pixels& pixels);
  void MakeFolder();
  // The folder's size on disk; at or past the cap, the oldest pictures removed until it is at
  // three quarters.
  void Trim();

  std::string root_;
  std::string folder_;
  std::function<void(const std::string&)> log_;
  bool folderMade_ = false;
  bool writable_ = true;
  bool loggedDamage_ = false;
  uint64_t capBytes_;
  uint64_t folderBytes_ = 0;  // the folder's size when last measured, plus what was written since
  Stats stats_;
};

// The identity of the art library this program was built with (a hash of the built library),
// for PictureCache. Defined by a file the build generates, in the art_identity library.
std::string_view ArtBuildIdentity();

}  // namespace art
