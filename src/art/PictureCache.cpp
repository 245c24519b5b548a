#include "art/PictureCache.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace art {
namespace {

namespace fs = std::filesystem;

// File layout, little-endian: magic, format version, key length, width, height, checksum of
// everything after the header, then the key and the ARGB words.
constexpr uint32_t kMagic = 0x43505448;  // "HTPC"
constexpr uint32_t kVersion = 1;
struct Header {
  uint32_t magic = kMagic;
  uint32_t version = kVersion;
  uint32_t keyBytes = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t reserved = 0;
  uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 32);
static_assert(std::endian::native == std::endian::little, "files are read as they were written");
// No picture the kit paints is larger; a header claiming more is damaged.
constexpr uint64_t kMaxPixels = 16ULL * 1024 * 1024;
constexpr uint32_t kMaxKeyBytes = 4096;

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// A fast 64-bit checksum (four lanes of multiply-xor over 8-byte words): it only has to catch
// damaged files, and it runs over every byte read at start-up.
class Checksum {
 public:
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
      for (int lane = 0; lane < 4; ++lane) {
        uint64_t w;
        std::memcpy(&w, p + i + static_cast<size_t>(lane) * 8, 8);
        lanes_[lane] = (lanes_[lane] ^ w) * 0x9e3779b97f4a7c15ULL;
        lanes_[lane] ^= lanes_[lane] >> 29;
      }
    for (; i < bytes; ++i) lanes_[0] = (lanes_[0] ^ p[i]) * 0x100000001b3ULL;
    length_ += bytes;
  }
  uint64_t Value() const {
    uint64_t h = length_;
    for (uint64_t lane : lanes_) h = Mix(h ^ lane);
    return h;
  }

 private:
  uint64_t lanes_[4] = {1, 2, 3, 4};
  uint64_t length_ = 0;
};

uint64_t KeyHash(std::string_view key) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ULL;
  return Mix(h);
}

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

uint64_t BodyChecksum(std::string_view key, const Pixels& pixels) {
  Checksum sum;
  sum.Add(key.data(), key.size());
  sum.Add(pixels.argb.data(), pixels.argb.size() * sizeof(uint32_t));
  return sum.Value();
}

bool ReadAll(std::FILE* file, void* data, size_t bytes) {
  return std::fread(data, 1, bytes, file) == bytes;
}

// Marks a picture read as used, so that trimming the folder keeps it; once a day is enough for
// that and saves a write per picture on every start.
void Touch(std::FILE* file) {
  struct stat st;
  int fd = fileno(file);
  if (fstat(fd, &st) != 0 || st.st_mtime > std::time(nullptr) - 24 * 60 * 60) return;
  futimens(fd, nullptr);
}

bool IdentityName(const std::string& name) {
  return name.size() == 16 && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

PictureCache::PictureCache(std::string folder, std::string_view identity,
                           std::function<void(const std::string&)> log, uint64_t capBytes)
    : root_(std::move(folder)), log_(std::move(log)), capBytes_(capBytes) {
  // The identity folded with this library's own file format, so that either changing gives a
  // fresh folder.
  Checksum id;
  id.Add(identity.data(), identity.size());
  id.Add(&kVersion, sizeof kVersion);
  folder_ = (fs::path(root_) / Hex(id.Value())).string();
}

std::string PictureCache::FigureKey(const Figure& f, int width, int height) {
  std::string key = "figure/";
  key += KindName(f.kind);
  key += '/';
  key += FamilyName(f.family);
  char rest[96];
  std::snprintf(rest, sizeof rest, "/%d/%d/%a/%dx%d", f.skin, f.floor, static_cast<double>(f.phase),
                width, height);
  key += rest;
  return key;
}

Pixels PictureCache::Get(std::string_view key, const std::function<Pixels()>& paint) {
  const std::string path = (fs::path(folder_) / Hex(KeyHash(key))).string();
  Pixels pixels;
  if (Read(path, key, pixels)) {
    ++stats_.read;
    return pixels;
  }
  pixels = paint();
  ++stats_.painted;
  if (pixels.width > 0 && pixels.height > 0) Write(path, key, pixels);
  return pixels;
}

bool PictureCache::Read(const std::string& path, std::string_view key, Pixels& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;  // not painted yet
  Header h;
  std::string stored;
  bool ok = ReadAll(file, &h, sizeof h) && h.magic == kMagic && h.version == kVersion &&
            h.keyBytes <= kMaxKeyBytes && h.width >= 1 && h.height >= 1 &&
            uint64_t{h.width} * h.height <= kMaxPixels;
  if (ok) {
    stored.resize(h.keyBytes);
    ok = ReadAll(file, stored.data(), stored.size());
  }
  bool otherKey = ok && stored != key;  // another key of the same file name: not damage
  if (ok && !otherKey) {
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.argb.resize(static_cast<size_t>(h.width) * h.height);
    char past;
    ok = ReadAll(file, out.argb.data(), out.argb.size() * sizeof(uint32_t)) &&
         std::fread(&past, 1, 1, file) == 0 && BodyChecksum(key, out) == h.checksum;
  }
  if (ok && !otherKey) Touch(file);
  std::fclose(file);
  if (ok && !otherKey) return true;
  out = {};
  if (!otherKey) {
    ++stats_.damaged;
    if (!loggedDamage_ && log_)
      log_("picture cache: ignored the damaged file " + path + "; its picture is painted again");
    loggedDamage_ = true;
  }
  return false;
}

void PictureCache::MakeFolder() {
  folderMade_ = true;
  std::error_code ec;
  if (fs::is_directory(folder_, ec)) {
    // A run killed while writing leaves its temporary file; one an hour old is nobody's any more.
    const auto stale = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code e;
      if (it->path().extension() == ".part" && it->is_regular_file(e) &&
          fs::last_write_time(it->path(), e) < stale && !e)
        fs::remove(it->path(), e);
    }
    Trim();
    return;
  }
  if (!fs::create_directories(folder_, ec) && !fs::is_directory(folder_, ec)) {
    writable_ = false;
    return;
  }
  // A new identity: the art code changed. Keep the newest few of the others (another build in
  // use beside this one) and remove the rest.
  std::vector<std::pair<fs::file_time_type, fs::path>> others;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    fs::path p = it->path();
    if (p == fs::path(folder_) || !IdentityName(p.filename().string()) || !it->is_directory(ec))
      continue;
    others.emplace_back(fs::last_write_time(p, ec), p);
  }
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a > b; });
  for (size_t i = kOtherIdentitiesKept; i < others.size(); ++i)
    fs::remove_all(others[i].second, ec);
}

void PictureCache::Trim() {
  struct Entry {
    fs::file_time_type time;
    uint64_t bytes;
    fs::path path;
  };
  std::vector<Entry> files;
  uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e) || it->path().extension() == ".part") continue;
    uint64_t bytes = it->file_size(e);
    if (e) continue;
    fs::file_time_type time = it->last_write_time(e);
    if (e) continue;
    files.push_back({time, bytes, it->path()});
    total += bytes;
  }
  if (total >= capBytes_) {
    std::sort(files.begin(), files.end(),
              [](const Entry& a, const Entry& b) { return a.time < b.time; });
    const uint64_t goal = capBytes_ / 4 * 3;
    for (const Entry& f : files) {
      if (total <= goal) break;
      std::error_code e;
      if (fs::remove(f.path, e)) total -= f.bytes;
    }
  }
  folderBytes_ = total;
}

void PictureCache::Write(const std::string& path, std::string_view key, const Pixels& pixels) {
  if (!folderMade_) MakeFolder();
  if (!writable_ || key.size() > kMaxKeyBytes) {
    ++stats_.unwritten;
    return;
  }
  Header h;
  h.keyBytes = static_cast<uint32_t>(key.size());
  h.width = static_cast<uint32_t>(pixels.width);
  h.height = static_cast<uint32_t>(pixels.height);
  h.checksum = BodyChecksum(key, pixels);
  // Written beside and renamed over, so that a reader (another run) never sees half a file.
  const std::string temporary = path + "." + std::to_string(getpid()) + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  bool ok = file && std::fwrite(&h, sizeof h, 1, file) == 1 &&
            std::fwrite(key.data(), 1, key.size(), file) == key.size() &&
            std::fwrite(pixels.argb.data(), sizeof(uint32_t), pixels.argb.size(), file) ==
                pixels.argb.size();
  if (file && std::fclose(file) != 0) ok = false;
  if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
    // A picture written over an old copy of itself is counted twice; the next Trim measures.
    folderBytes_ += sizeof h + key.size() + pixels.argb.size() * sizeof(uint32_t);
    if (folderBytes_ >= capBytes_) Trim();
    return;
  }
  std::remove(temporary.c_str());
  // A full disk or a read-only folder: stop trying for this run.
  writable_ = false;
  ++stats_.unwritten;
}

}  // namespace art
