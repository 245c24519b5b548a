#pragma once

#include <string>

namespace platform {

// Copies a save file to "<path>.backup-YYYYMMDD-HHMMSS" beside it (local time; "-2", "-3"... when
// that name is taken) before a tool changes it. A sound store is copied as one consistent file,
// its write-ahead log included (SQLite's VACUUM INTO, which leaves the file as it was); anything
// else byte for byte. Returns the backup's path, or "" with one line in `error`.
std::string BackupSaveFile(const std::string& path, std::string* error);

}  // namespace platform
