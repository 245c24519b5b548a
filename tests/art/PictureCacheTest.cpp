/*
 * Exercises the disk cache of painted pictures on real folders, where each new PictureCache on the
 * same folder plays another run of the program. The usual path is that Get receives a key and a
 * painter, calls the painter only when it finds no usable file, and leaves a file for a later Get
 * to read. Counting shows whether a picture was painted or read, while Files, WriteBytes and
 * FileOf look at or alter the stored files behind the cache's back. The order of steps matters,
 * because the sweep of old temporary files waits for a run's first write.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "art/ArtKit.h"
#include "art/PictureCache.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using art::PictureCache;
using art::Pixels;

// The process id keeps test processes that run at once out of each other's folders. Emptying the
// folder matters within one process too: the damage test asks for the same name once per case and
// expects a single file each time.
fs::path TempDir(const std::string& name) {
  fs::path dir = fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A picture painter that counts its calls.
struct Counting {
  // The painter lambdas capture this object by reference, so one count runs on across several
  // caches; a copy would count only for itself.
  int calls = 0;
  Pixels operator()(const char* id = "icon/coin", int w = 24, int h = 20) {
    ++calls;
    return art::PaintSprite(id, w, h);
  }
};

std::vector<fs::path> Files(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(e.path());
  return files;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(PictureCacheTest, APictureIsPaintedOnceAndReadBackTheSameInTheNextRun) {
  fs::path dir = TempDir("picture_cache");
  Pixels painted = art::PaintSprite("icon/coin", 24, 20);
  Counting paint;
  {
    PictureCache cache(dir.string(), "build-a");
    EXPECT_EQ(cache.Get("coin", [&] { return paint(); }).argb, painted.argb);
    EXPECT_EQ(cache.stats().painted, 1);
  }
  // A new object with the same build name: the right pixels with the painter still at one call can
  // only have come from the file.
  PictureCache next(dir.string(), "build-a");
  Pixels read = next.Get("coin", [&] { return paint(); });
  EXPECT_EQ(paint.calls, 1);
  EXPECT_EQ(next.stats().read, 1);
  EXPECT_EQ(read.width, 24);
  EXPECT_EQ(read.height, 20);
  EXPECT_EQ(read.argb, painted.argb);
  // Another key is another picture, even of the same size.
  Pixels other = next.Get("star", [&] { return paint("icon/star"); });
  EXPECT_EQ(paint.calls, 2);
  EXPECT_NE(other.argb, painted.argb);
}

TEST(PictureCacheTest, AnotherArtBuildNeverReadsTheseAndOnlyTheNewestFoldersStay) {
  fs::path dir = TempDir("picture_cache_ids");
  Counting paint;
  // The key is the same for all four builds, yet each paints for itself, which makes four calls.
  // The running count also sets the folder times, 1 to 4 seconds ahead of now, so build-a is the
  // oldest and build-d the newest.
  for (const char* id : {"build-a", "build-b", "build-c", "build-d"}) {
    PictureCache cache(dir.string(), id);
    cache.Get("coin", [&] { return paint(); });
    // Folder times one apart, so that which is newest is clear on any file system.
    fs::last_write_time(cache.folder(),
                        fs::file_time_type::clock::now() + std::chrono::seconds(paint.calls));
  }
  EXPECT_EQ(paint.calls, 4);
  std::set<std::string> folders;
  for (const auto& e : fs::directory_iterator(dir)) folders.insert(e.path().string());
  EXPECT_EQ(folders.size(), 1u + PictureCache::kOtherIdentitiesKept);
  EXPECT_EQ(folders.count(PictureCache(dir.string(), "build-a").folder()), 0u);
  EXPECT_EQ(folders.count(PictureCache(dir.string(), "build-d").folder()), 1u);
}

TEST(PictureCacheTest, DamagedFilesArePaintedAgainWithOneLineAndRewritten) {
  const Pixels painted = art::PaintSprite("icon/coin", 24, 20);
  // Each damage edits the stored bytes in place. The last one puts 0x7fffffff, or 2147483647, into
  // both halves of bytes 12 to 19, where the size is kept; a reader that believed it would ask for
  // far more memory than the file can fill.
  struct Case {
    const char* name;
    void (*damage)(std::string& bytes);
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"header cut short", [](std::string& b) { b.resize(10); }},
      {"pixels cut short", [](std::string& b) { b.resize(b.size() - 5); }},
      {"a byte too many", [](std::string& b) { b += 'x'; }},
      {"a pixel changed", [](std::string& b) { b[b.size() - 100] ^= 0x10; }},
      {"not a picture file", [](std::string& b) { b.replace(0, 4, "JUNK"); }},
      {"a size of billions",
       [](std::string& b) { b.replace(12, 8, "\xff\xff\xff\x7f\xff\xff\xff\x7f"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = TempDir("picture_cache_damage");
    Counting paint;
    PictureCache(dir.string(), "build").Get("coin", [&] { return paint(); });
    std::vector<fs::path> files = Files(dir);
    ASSERT_EQ(files.size(), 1u);
    std::string bytes = testsupport::FileBytes(files[0]);
    c.damage(bytes);
    WriteBytes(files[0], bytes);

    std::vector<std::string> lines;
    PictureCache cache(dir.string(), "build", [&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(cache.Get("coin", [&] { return paint(); }).argb, painted.argb);
    EXPECT_EQ(cache.Get("coin", [&] { return paint(); }).argb, painted.argb);  // rewritten
    // One call filled the cache and one replaced the damaged picture. The second Get above adds
    // none and leaves the damaged count at 1, so it read a good file.
    EXPECT_EQ(paint.calls, 2);
    EXPECT_EQ(cache.stats().damaged, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos);
  }
}

TEST(PictureCacheTest, AFileOfAnotherKeyUnderTheSameNameIsNotTakenForThisOne) {
  fs::path dir = TempDir("picture_cache_key");
  Counting paint;
  std::vector<fs::path> files;
  {
    PictureCache cache(dir.string(), "build");
    cache.Get("coin", [&] { return paint("icon/coin"); });
    // Listed between the two Gets, while the coin's file is the only one, so that files[0] is
    // known to be the coin's.
    files = Files(dir);
    cache.Get("star", [&] { return paint("icon/star"); });
  }
  ASSERT_EQ(files.size(), 1u);
  fs::path coinFile = files[0];
  for (const fs::path& f : Files(dir))
    if (f != coinFile) fs::copy_file(coinFile, f, fs::copy_options::overwrite_existing);
  std::vector<std::string> lines;
  PictureCache cache(dir.string(), "build", [&](const std::string& l) { lines.push_back(l); });
  // The file under the star's name is well formed but carries the coin's key. The cache treats it
  // as absent, so it paints a third time and reports no line, unlike with damage.
  EXPECT_EQ(cache.Get("star", [&] { return paint("icon/star"); }).argb,
            art::PaintSprite("icon/star", 24, 20).argb);
  EXPECT_EQ(paint.calls, 3);
  EXPECT_TRUE(lines.empty());
}

TEST(PictureCacheTest, AFolderThatCannotBeWrittenOnlyCostsThePainting) {
  fs::path dir = TempDir("picture_cache_unwritable");
  // A file where the folder should be: nothing can be made under it, even by root.
  WriteBytes(dir / "cache", "not a folder");
  Counting paint;
  PictureCache cache((dir / "cache").string(), "build");
  // Nothing can be stored, so the second round has to paint again and both tries count as
  // unwritten. The one file left at the end is the plain file named "cache".
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(cache.Get("coin", [&] { return paint(); }).argb,
              art::PaintSprite("icon/coin", 24, 20).argb);
  EXPECT_EQ(paint.calls, 2);
  EXPECT_EQ(cache.stats().unwritten, 2);
  EXPECT_EQ(Files(dir).size(), 1u);
}

TEST(PictureCacheTest, AKilledRunsTemporaryFileIsRemovedOnceItIsAnHourOld) {
  fs::path dir = TempDir("picture_cache_parts");
  Counting paint;
  std::string folder;
  {
    PictureCache first(dir.string(), "build");
    first.Get("coin", [&] { return paint(); });
    folder = first.folder();
  }
  fs::path old = fs::path(folder) / "0123.99.part", fresh = fs::path(folder) / "4567.98.part";
  WriteBytes(old, "half a picture");
  WriteBytes(fresh, "being written");
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
  PictureCache next(dir.string(), "build");
  next.Get("coin", [&] { return paint(); });  // read: nothing written, nothing swept yet
  EXPECT_TRUE(fs::exists(old));
  next.Get("other", [&] { return paint(); });  // the first write of the run sweeps
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(fresh));  // maybe another run's, still writing
  EXPECT_EQ(next.stats().read, 1);
}

// The file holding `key` in `folder` (the key is stored after the 32-byte header).
fs::path FileOf(const fs::path& folder, const std::string& key) {
  // The size test comes first so that byte 8 and the key's bytes exist to be read. Byte 8 is
  // compared with the key's length, which keeps "a" from matching a file whose key is "ab". Since
  // only one byte is compared, this finds keys shorter than 256 bytes. No match gives an empty
  // path.
  for (const fs::path& f : Files(folder)) {
    std::string bytes = testsupport::FileBytes(f);
    if (bytes.size() >= 32 + key.size() && bytes.compare(32, key.size(), key) == 0 &&
        static_cast<unsigned char>(bytes[8]) == key.size())
      return f;
  }
  return {};
}

TEST(PictureCacheTest, PastItsCapTheFolderLosesItsLeastRecentlyUsedPictures) {
  fs::path dir = TempDir("picture_cache_cap");
  const std::vector<std::string> keys{"a", "b", "c", "d", "e", "f"};
  Counting paint;
  std::string folder;
  {
    PictureCache first(dir.string(), "build");
    for (const std::string& k : keys) first.Get(k, [&] { return paint(); });
    folder = first.folder();
  }
  // Written on six days in a row, "a" first; every file is the same size.
  const auto now = fs::file_time_type::clock::now();
  // The age is 10 - i days, so "a" becomes 10 days old and "f" 5. All lie in the past, which makes
  // whatever the next run uses newer than the rest.
  for (size_t i = 0; i < keys.size(); ++i) {
    fs::path f = FileOf(folder, keys[i]);
    ASSERT_FALSE(f.empty()) << keys[i];
    fs::last_write_time(f, now - std::chrono::hours(24 * static_cast<int>(10 - i)));
  }
  const uint64_t size = fs::file_size(FileOf(folder, "a"));

  // Room for four and a half: the first write of the next run finds six and keeps three, the
  // newest by use; "b" was read in this run, which counts as a use.
  PictureCache next(dir.string(), "build", {}, size * 9 / 2);
  // This read must come before the write of "g": it renews the time of "b", which at 9 days old
  // would otherwise go before "c" and "d".
  next.Get("b", [&] { return paint(); });
  next.Get("g", [&] { return paint(); });
  EXPECT_EQ(paint.calls, 7);
  for (const char* gone : {"a", "c", "d"}) EXPECT_TRUE(FileOf(folder, gone).empty()) << gone;
  for (const char* kept : {"b", "e", "f", "g"}) EXPECT_FALSE(FileOf(folder, kept).empty()) << kept;
  // Writes within the run trim too: two more take it to the cap again.
  next.Get("h", [&] { return paint(); });
  // Four files stood after "g"; a fifth passes the room for four and a half, so the folder is cut
  // to three, the one just written among them.
  EXPECT_EQ(Files(dir).size(), 3u);
  EXPECT_FALSE(FileOf(folder, "h").empty());
  PictureCache third(dir.string(), "build");
  third.Get("h", [&] { return paint(); });
  EXPECT_EQ(third.stats().read, 1);
}

TEST(PictureCacheTest, FigureKeysDifferInEverythingTheKitPaintsBy) {
  art::Figure base;
  base.kind = art::Figure::Kind::Visitor;
  base.skin = 3;
  base.family = art::ClipFamily::Walk;
  base.phase = 0.25f;
  base.floor = 2;
  // Figure 0 stays equal to base and each other figure changes one field, so a key that ignored a
  // field would make the set smaller. The phases are only 1/16 apart, which the key must not round
  // away. With the two sizes one pixel off, 6 + 2 = 8 keys are expected.
  std::vector<art::Figure> figures(6, base);
  figures[1].kind = art::Figure::Kind::Employee;
  figures[2].skin = 4;
  figures[3].family = art::ClipFamily::WalkHappy;
  figures[4].phase = 0.3125f;
  figures[5].floor = 3;
  std::set<std::string> keys;
  for (const art::Figure& f : figures) keys.insert(PictureCache::FigureKey(f, 40, 80));
  keys.insert(PictureCache::FigureKey(base, 41, 80));
  keys.insert(PictureCache::FigureKey(base, 40, 81));
  EXPECT_EQ(keys.size(), figures.size() + 2);
}

}  // namespace
