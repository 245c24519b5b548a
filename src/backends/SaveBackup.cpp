#include "backends/SaveBackup.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include <sqlite3.h>

#include "backends/SqliteStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Vacuum(const std::string& from, const std::string& to, std::string* error) {
  sqlite3* raw = nullptr;
  // Read-write (never create): a store in WAL mode needs its shared-memory file, which a read-only
  // connection may not make. VACUUM INTO leaves the source as it was.
  int rc = sqlite3_open_v2(from.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
  if (rc != SQLITE_OK) {
    if (error) *error = "cannot read '" + from + "': " + sqlite3_errstr(rc);
    return false;
  }
  sqlite3_busy_timeout(db.get(), 2000);
  sqlite3_stmt* s = nullptr;
  // The file name is a bound value, never part of the statement's text.
  rc = sqlite3_prepare_v2(db.get(), "VACUUM INTO ?1", -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(s, 1, to.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_OK) {
    if (error)
      *error = "cannot back up '" + from + "' to '" + to + "': " + sqlite3_errmsg(db.get());
    std::error_code ec;
    fs::remove(to, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string BackupSaveFile(const std::string& path, std::string* error) {
  std::string base = path + ".backup-" + Stamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  if (SqliteStore::Check(path).empty()) {
    if (!Vacuum(path, target, error)) return {};
    return target;
  }
  if (!fs::copy_file(path, target, fs::copy_options::none, ec)) {
    if (error) *error = "cannot back up '" + path + "' to '" + target + "': " + ec.message();
    fs::remove(target, ec);
    return {};
  }
  return target;
}

}  // namespace platform
