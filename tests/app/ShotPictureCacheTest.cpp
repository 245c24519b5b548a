/*
 * Takes the same screenshot without a picture cache, with an empty one, a filled one and a damaged
 * one, and requires the same PNG bytes each time, so the cache may change the work done but not
 * the picture. A second test covers how the cache folder is chosen from the environment.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Paths.h"
#include "app/TempFolder.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

using testsupport::CliRun;
using testsupport::FileBytes;
using testsupport::RunArgs;

// A folder that does not exist gives an empty list; the recursive iterator would throw on it.
// Files in subfolders are found too.
std::vector<fs::path> CacheFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::is_directory(folder))
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file()) files.push_back(e.path());
  return files;
}

// A frame with the floor's background (tiled), sprites and figures, after the first visitors.
CliRun Shot(const fs::path& out) {
  return RunArgs({"shot", "--after", "3", "--size", "360x640", "--out", out.string()});
}

TEST(ShotPictureCacheTest, TheFrameIsTheSameWithoutCacheColdWarmAndDamaged) {
  app::TempFolder temp("thermae-shot-cache");
  ASSERT_FALSE(temp.path().empty());
  fs::path dir = temp.path();
  fs::path cache = dir / "cache";
  testsupport::ScopedEnv env;
  env.Set("THERMAE_PICTURE_CACHE", "off");
  ASSERT_EQ(Shot(dir / "none.png").status, 0);
  EXPECT_FALSE(fs::exists(cache));
  // Drawn with the cache off, so the picture that the later ones are measured against cannot
  // itself come from a faulty cache.
  const std::string reference = FileBytes(dir / "none.png");
  ASSERT_FALSE(reference.empty());

  env.Set("THERMAE_PICTURE_CACHE", cache.c_str());
  CliRun cold = Shot(dir / "cold.png");
  ASSERT_EQ(cold.status, 0) << cold.err;
  std::vector<fs::path> files = CacheFiles(cache);
  // With no files in the cache, the warm and damaged rounds below would prove nothing.
  ASSERT_GT(files.size(), 10u);
  EXPECT_EQ(FileBytes(dir / "cold.png"), reference);

  CliRun warm = Shot(dir / "warm.png");
  ASSERT_EQ(warm.status, 0) << warm.err;
  EXPECT_EQ(warm.err, "");
  EXPECT_EQ(FileBytes(dir / "warm.png"), reference);
  EXPECT_EQ(CacheFiles(cache).size(), files.size());  // nothing new painted

  // Every file damaged: each is painted again, with one line about it.
  for (const fs::path& f : files) {
    std::string bytes = FileBytes(f);
    // Flipping one bit in the middle keeps the file's size, so the damage can be noticed only by
    // looking at the content.
    bytes[bytes.size() / 2] ^= 0x01;
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
  }
  CliRun damaged = Shot(dir / "damaged.png");
  ASSERT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_EQ(FileBytes(dir / "damaged.png"), reference);
  EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1) << damaged.err;
  EXPECT_NE(damaged.err.find("damaged"), std::string::npos);
  // A silent run shows that the damaged files were replaced by the run before, not just passed
  // over.
  CliRun repaired = Shot(dir / "repaired.png");
  EXPECT_EQ(repaired.err, "");
  EXPECT_EQ(FileBytes(dir / "repaired.png"), reference);
}

TEST(ShotPictureCacheTest, TheCacheFolderFollowsTheEnvironment) {
  testsupport::ScopedEnv env;
  // A null value unsets the variable. The steps below go down the order of precedence:
  // THERMAE_PICTURE_CACHE first, then XDG_CACHE_HOME, then .cache under HOME. An empty
  // XDG_CACHE_HOME counts as unset.
  env.Set("THERMAE_PICTURE_CACHE", nullptr);
  env.Set("XDG_CACHE_HOME", "/x/cache");
  env.Set("HOME", "/home/p");
  EXPECT_EQ(app::PictureCacheFolder(), "/x/cache/thermae/pictures");
  env.Set("XDG_CACHE_HOME", "");
  EXPECT_EQ(app::PictureCacheFolder(), "/home/p/.cache/thermae/pictures");
  // XDG_CACHE_HOME is still empty here, so no source for a folder is left: the path is empty and
  // no cache is opened.
  env.Set("HOME", nullptr);
  EXPECT_EQ(app::PictureCacheFolder(), "");
  EXPECT_EQ(app::OpenPictureCache({}), nullptr);
  env.Set("THERMAE_PICTURE_CACHE", "/elsewhere");
  EXPECT_EQ(app::PictureCacheFolder(), "/elsewhere");
  env.Set("THERMAE_PICTURE_CACHE", "off");
  EXPECT_EQ(app::PictureCacheFolder(), "");
  EXPECT_EQ(app::OpenPictureCache({}), nullptr);
}

}  // namespace
