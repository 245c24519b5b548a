#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"

namespace platform {

class MemoryStore;

struct SqliteStoreOptions {
  // A background checkpoint is started after this many commits, or once the write-ahead log has
  // grown by this many pages (of 1 KiB) since the last one, whichever comes first.
  int checkpointAfterCommits = 200;
  int checkpointAfterWalPages = 1000;
  // Called on the checkpoint thread as each checkpoint begins (diagnostics and tests); `full` for
  // the one of pause, quit and close, false for those after commits.
  std::function<void(bool full)> onCheckpointStart;
};

// The save file: one SQLite database in write-ahead-log mode with one table of typed values.
//
// Owns the main connection (used only on the main thread) and a checkpoint thread with its own
// connection. Every value is read into memory at open; reads never touch the file. Writes stay
// pending in memory until Save commits them in one transaction. SQLite's automatic checkpoint is
// off on the main connection, because the commit that triggers it stalls for a frame or more;
// instead the checkpoint thread copies the log into the database after a number of commits, and
// OnPause, OnQuit and the destructor checkpoint before they return. The two connections share the
// file's locks: a save waits up to 4 ms for one the checkpoint holds (pause, quit and close up to
// 2 s), so that it never fails for that, and no frame stalls on it.
//
// The file is assumed to belong to this process while it is open: a second writer would not be
// seen by reads.
class SqliteStore final : public KeyValueStore {
 public:
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  bool HasKey(std::string_view key) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool Save() override;
  bool HasPendingWrites() const override;
  // Save, then a full checkpoint that also empties the log, waiting up to a few seconds for it.
  void OnPause() override;
  void OnQuit() override;
  std::vector<Entry> Entries() const override;

  const std::string& path() const;

  // Checks a save file without changing it: empty when it is a sound store, otherwise one line
  // naming the problem. A missing file is a problem here (there is nothing to check).
  static std::string Check(const std::string& path);
  // Reads a save file as Check does, opening it read-only (nothing beside it is created, nothing
  // is checkpointed, a read-only file reads as well as another), into a memory store holding
  // every value as saved. Null, with Check's line in `problem`, when the file is not a sound
  // store; an empty file is an empty store.
  static std::unique_ptr<MemoryStore> ReadCopy(const std::string& path,
                                               std::string* problem = nullptr);

 private:
  class Impl;
  friend std::unique_ptr<SqliteStore> CreateSqliteStore(const std::string&, SqliteStoreOptions,
                                                        std::string*);
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Opens the save file at `path`, creating it and its folder when missing. An existing file is
// checked for damage first. A file that is not a store, or a damaged one, is renamed aside with a
// time stamp (its -wal and -shm with it) and a fresh store starts, with a warning naming both
// paths. Null, with one logged error naming the path (also put in `error`), when the folder cannot
// be created or the file cannot be opened.
std::unique_ptr<SqliteStore> CreateSqliteStore(const std::string& path,
                                               SqliteStoreOptions options = {},
                                               std::string* error = nullptr);

// What the game runs on: the save file, or a memory store when the file cannot be opened.
struct SaveStore {
  std::unique_ptr<KeyValueStore> store;
  bool persistent = false;  // false: progress is not kept past this run
  std::string error;        // why not, when not
};
// CreateSqliteStore, falling back to a memory store with a warning that progress will not be kept.
SaveStore CreateSaveStore(const std::string& path);

}  // namespace platform
