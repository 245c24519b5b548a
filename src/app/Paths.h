#pragma once

#include <functional>
#include <memory>
#include <string>

#include "art/PictureCache.h"

namespace app {

// Where the game keeps its save: $XDG_DATA_HOME/thermae/save.db, or ~/.local/share/thermae/save.db.
std::string DefaultSavePath();

// Where painted pictures are kept between runs: $THERMAE_PICTURE_CACHE if set (empty or "off":
// nowhere, the pictures are painted every run), else $XDG_CACHE_HOME/thermae/pictures, else
// ~/.cache/thermae/pictures; empty when there is no home either.
std::string PictureCacheFolder();

// The picture cache in PictureCacheFolder() for this build's art, or null when it is off; `log`
// gets its one line about a damaged file.
std::unique_ptr<art::PictureCache> OpenPictureCache(std::function<void(const std::string&)> log);

// Why a file cannot be written at `path`, or empty when it can (its folder exists and takes new
// files, and a file already there is writable).
std::string WriteProblem(const std::string& path);

}  // namespace app
