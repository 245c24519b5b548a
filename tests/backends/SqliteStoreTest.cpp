/*
 * Checks a key-value store that keeps game progress in a SQLite file. The contract tests run one
 * body against both the memory store and the file store through a shared interface pointer, with a
 * reopen step standing in for a restart. The remaining tests exercise the file itself: process
 * death, unusable paths, damaged content, failing writes and checkpoints. They judge results from
 * outside the store, by reading the database with SQLite directly, comparing raw bytes and listing
 * the folder. Where a kill matters, a forked child does the writing and the parent inspects what
 * it left.
 */
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <variant>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backends/SqliteStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/MemoryStore.h"
#include "support/FileBytes.h"

using namespace platform;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // The test info is null unless a test is running, so a TempDir must be created inside a test
    // or as a fixture member.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise become extra folder
    // levels: "Backends/StoreContractTest" turns into "Backends-StoreContractTest". The cast is
    // needed because isalnum is undefined for negative char values.
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    // The process id keeps test runs that overlap out of each other's folders. An id can come
    // round again, so leftovers under the same name are removed before the folder is created.
    path_ = fs::temp_directory_path() / ("thermae-store-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& path() const { return path_; }
  // File names in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  fs::path path_;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, so the file is closed when the
  // function returns. Existing content is replaced, not appended to.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Ends the process as a phone ends an app: no destructor runs.
[[noreturn]] void Die() {
  // SIGKILL cannot be caught or ignored, so the exit below is not reached in practice; it backs up
  // the promise not to return.
  raise(SIGKILL);
  _exit(99);
}

// Runs `body` in a child process, which is to end by calling Die(); a result from `body` ends
// the child with that status instead. Returns how the child ended, empty when by Die().
std::string RunInChild(const std::function<int()>& body) {
  pid_t pid = fork();
  // The child must not return into the test: its copy of the test's TempDir would be destroyed
  // there and delete the folder the parent still needs. _exit also skips the exit handlers
  // inherited from the test program.
  if (pid == 0) _exit(body());
  int status = 0;
  // Waiting until the child is gone means its file locks are released before the parent opens the
  // same file.
  waitpid(pid, &status, 0);
  // A body that returns 3 yields "child exited with 3", so the distinct codes returned by the
  // tests show which step failed.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "";
  return WIFEXITED(status) ? "child exited with " + std::to_string(WEXITSTATUS(status))
                           : "child ended by signal " + std::to_string(WTERMSIG(status));
}

// One value read straight from the file with SQLite, bypassing the store.
std::string RawText(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::string out = "<absent>";
  // Read-only mode does not create a missing file, so that case ends as "<cannot open>" instead of
  // leaving an empty database behind.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // If the statement could not be prepared, for instance because the table is missing, s is null
    // and stepping it returns a misuse code. That lands in the error branch, so a broken file is
    // not mistaken for an absent key.
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else if (rc != SQLITE_DONE)
      out = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    sqlite3_finalize(s);
  } else {
    out = "<cannot open>";
  }
  sqlite3_close(db);
  return out;
}

void RawExec(const std::string& path, const char* sql, bool keepLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Closing the last connection normally folds the log into the database and deletes it. With
  // keepLog the log stays beside the file, as after a kill.
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns -1 for a file that cannot be measured, which keeps a missing log apart from one that
// exists but was emptied to 0 bytes.
intmax_t FileSize(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<intmax_t>(size);
}

// ---------------------------------------------------------------------------------------------
// The contract, for the save file and for the memory store alike.

enum class Backend { Memory, Sqlite };

class StoreContractTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { Reopen(); }

  // What a restart finds (call after Save: the memory store has no file to reopen).
  void Reopen() {
    if (GetParam() == Backend::Memory) {
      if (!memory_) memory_ = CreateMemoryStore();
      // The memory store object survives the reopen, so dropping its unsaved writes is what
      // imitates a restart. The saved values stay.
      memory_->DiscardPending();
      store_ = memory_.get();
    } else {
      // The old store has to be closed before the new one is created, otherwise two would have the
      // file open at once. Closing also saves pending writes, unlike the memory branch, so the two
      // agree only when Save came first.
      sqlite_.reset();
      sqlite_ = CreateSqliteStore(dir_ / "save.db");
      ASSERT_NE(sqlite_, nullptr);
      store_ = sqlite_.get();
    }
  }

  // Declared before the stores so that it is destroyed after them: the database is closed before
  // its folder is removed.
  TempDir dir_;
  std::unique_ptr<MemoryStore> memory_;
  std::unique_ptr<SqliteStore> sqlite_;
  // Points into whichever store is in use and owns nothing. Reopen may replace the object behind
  // it, so a copy of this pointer must not be kept across that call.
  KeyValueStore* store_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Backends, StoreContractTest,
                         testing::Values(Backend::Memory, Backend::Sqlite), [](const auto& info) {
                           return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

TEST_P(StoreContractTest, AbsentKeysReadAsDefaults) {
  EXPECT_FALSE(store_->HasKey("money"));
  EXPECT_EQ(store_->GetInt("lvl"), 0);
  EXPECT_EQ(store_->GetInt("lvl", 1), 1);
  EXPECT_EQ(store_->GetFloat("expCoof"), 0.0f);
  EXPECT_EQ(store_->GetFloat("expCoof", 2), 2.0f);
  EXPECT_EQ(store_->GetString("money"), "");
  EXPECT_EQ(store_->GetString("money", "0"), "0");
  // Asking with a default must not record that default: after the reads above there is still no
  // entry and nothing to save.
  EXPECT_TRUE(store_->Entries().empty());
  EXPECT_FALSE(store_->HasPendingWrites());
}

TEST_P(StoreContractTest, PendingWritesAreReadableBeforeSave) {
  store_->SetString("money", "120");
  store_->SetInt("lvl", 2);
  EXPECT_TRUE(store_->HasPendingWrites());
  EXPECT_EQ(store_->GetString("money", "0"), "120");
  EXPECT_EQ(store_->GetInt("lvl", 1), 2);
  EXPECT_TRUE(store_->HasKey("lvl"));
  ASSERT_EQ(store_->Entries().size(), 2u);
  EXPECT_TRUE(store_->Save());
  EXPECT_FALSE(store_->HasPendingWrites());
}

using Value = std::variant<int, float, std::string>;
struct Case {
  std::string key;
  Value value;
};

// Odd keys and values: quotes, percent signs, SQL, unicode, an embedded NUL, extreme numbers.
std::vector<Case> OddCases() {
  using L = std::numeric_limits<float>;
  // Keys must be distinct, because the round-trip test compares the number of entries with the
  // number of cases. Strings with an embedded NUL are given an explicit length, as a plain literal
  // would be cut at the NUL.
  return {
      {"money", std::string("4242.69994676113")},
      {"Money", std::string("1.23456789012346E+15")},  // keys are case-sensitive
      {"MONEY", 7},
      {"", std::string("empty key")},
      {"it's", std::string("it's \"quoted\"")},
      {"100%", std::string("%s %d %%")},
      {"x'); DROP TABLE kv; --", std::string("'; DELETE FROM kv; --")},
      {"ключ 🛁", std::string("温泉 ♨")},
      {std::string("nul\0inside", 10), std::string("a\0b", 3)},
      {std::string(1000, 'k'), std::string(100000, 'v')},
      {"emptyText", std::string()},
      {"intMin", std::numeric_limits<int>::min()},
      {"intMax", std::numeric_limits<int>::max()},
      {"tenth", 0.1f},
      {"drift", 1.3999999f},
      {"negativeZero", -0.0f},
      {"denormal", L::denorm_min()},
      {"largest", L::max()},
      {"lowest", L::lowest()},
      {"infinity", L::infinity()},
      {"minusInfinity", -L::infinity()},
      {"nan", L::quiet_NaN()},
      {"wholeFloat", 2.0f},  // stays a float, not an int
  };
}

void Write(KeyValueStore& store, const Case& c) {
  if (auto* i = std::get_if<int>(&c.value))
    store.SetInt(c.key, *i);
  else if (auto* f = std::get_if<float>(&c.value))
    store.SetFloat(c.key, *f);
  else
    store.SetString(c.key, std::get<std::string>(c.value));
}

// Checks the type as well as the value: the getters for the other two types must return their
// default, so no conversion takes place. The float 2.0 read as an int with default 5 gives 5, not
// 2. The default "d" also tells a stored empty string from an absent one.
void ExpectHolds(const KeyValueStore& store, const Case& c) {
  SCOPED_TRACE("key '" + c.key.substr(0, 40) + "'");
  EXPECT_TRUE(store.HasKey(c.key));
  if (auto* i = std::get_if<int>(&c.value)) {
    EXPECT_EQ(store.GetInt(c.key, 5), *i);
    EXPECT_EQ(store.GetString(c.key, "d"), "d");
    EXPECT_EQ(store.GetFloat(c.key, 5.5f), 5.5f);
  } else if (auto* f = std::get_if<float>(&c.value)) {
    float got = store.GetFloat(c.key, 5.5f);
    // NaN is unequal to itself, so it is tested by kind. Other floats are compared by their bytes,
    // because == would accept 0.0 in place of -0.0.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(std::memcmp(&got, f, sizeof got), 0) << got << " != " << *f;  // bit for bit
    }
    EXPECT_EQ(store.GetInt(c.key, 5), 5);
    EXPECT_EQ(store.GetString(c.key, "d"), "d");
  } else {
    EXPECT_EQ(store.GetString(c.key, "d"), std::get<std::string>(c.value));
    EXPECT_EQ(store.GetInt(c.key, 5), 5);
    EXPECT_EQ(store.GetFloat(c.key, 5.5f), 5.5f);
  }
}

TEST_P(StoreContractTest, OddKeysAndValuesRoundTripExactly) {
  auto cases = OddCases();
  for (const Case& c : cases) Write(*store_, c);
  // The same checks run twice: here on pending values, and after the reopen on what was saved.
  for (const Case& c : cases) ExpectHolds(*store_, c);
  ASSERT_TRUE(store_->Save());
  Reopen();
  for (const Case& c : cases) ExpectHolds(*store_, c);

  auto entries = store_->Entries();
  ASSERT_EQ(entries.size(), cases.size());
  // Keys are ordered byte by byte, so "" comes first and "MONEY" precedes "Money", which precedes
  // "money".
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a.key < b.key; }));
  auto wholeFloat = std::find_if(entries.begin(), entries.end(),
                                 [](const auto& e) { return e.key == "wholeFloat"; });
  ASSERT_NE(wholeFloat, entries.end());
  EXPECT_EQ(wholeFloat->type, KeyValueStore::Type::Float);
}

TEST_P(StoreContractTest, AnotherTypeReplacesTheValue) {
  // Both writes to "lvl" are pending together, so the later one must win within a single save.
  // "exp" covers the other case, where the old type is already saved.
  store_->SetInt("lvl", 5);
  store_->SetString("lvl", "five");
  store_->SetFloat("exp", 1.5f);
  ASSERT_TRUE(store_->Save());
  store_->SetInt("exp", 3);  // replaced again after a save
  ASSERT_TRUE(store_->Save());
  Reopen();
  EXPECT_EQ(store_->GetInt("lvl", -1), -1);
  EXPECT_EQ(store_->GetString("lvl"), "five");
  EXPECT_EQ(store_->GetFloat("exp", -1), -1.0f);
  EXPECT_EQ(store_->GetInt("exp"), 3);
  auto entries = store_->Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "exp");
  EXPECT_EQ(entries[0].type, KeyValueStore::Type::Int);
  EXPECT_EQ(entries[1].type, KeyValueStore::Type::Text);
}

// ---------------------------------------------------------------------------------------------
// The save file.

TEST(SqliteStoreTest, CreatesTheMissingFolder) {
  TempDir dir;
  std::string path = dir / "a/b/c/save.db";
  {
    auto store = CreateSqliteStore(path);
    ASSERT_NE(store, nullptr);
    // There is no Save here: the store writes the value when it is destroyed at the end of the
    // block, which is why the raw read comes after it.
    store->SetString("money", "5");
  }
  EXPECT_EQ(RawText(path, "money"), "5");
}

TEST(SqliteStoreTest, WritesWithoutSaveDieWithTheProcessAndSavedOnesStay) {
  TempDir dir;
  std::string path = dir / "save.db";
  std::string ended = RunInChild([&] {
    // The store is opened inside the child because a SQLite connection must not be carried across
    // a fork.
    auto store = CreateSqliteStore(path);
    if (!store) return 1;
    store->SetString("money", "100");
    store->SetString("exp", "10");
    if (!store->Save()) return 2;
    store->SetString("money", "250");  // never saved
    store->SetInt("lvl", 2);
    Die();
  });
  ASSERT_EQ(ended, "");
  auto store = CreateSqliteStore(path);
  ASSERT_NE(store, nullptr);
  // The saved 100 must survive and the unsaved 250 must be gone; "lvl" was never saved in any
  // form, so the key itself must be missing.
  EXPECT_EQ(store->GetString("money"), "100");
  EXPECT_EQ(store->GetString("exp"), "10");
  EXPECT_FALSE(store->HasKey("lvl"));
}

TEST(SqliteStoreTest, DestructionSavesWhatIsPending) {
  TempDir dir;
  std::string path = dir / "save.db";
  {
    auto store = CreateSqliteStore(path);
    ASSERT_NE(store, nullptr);
    store->SetString("houseMoney0", "77");
  }
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"save.db"}) << "the log is folded in and gone";
  EXPECT_EQ(RawText(path, "houseMoney0"), "77");
}

// The app wires the scene's notifications to the store; the phone then kills the app in the
// background. The database file alone, without its log, must hold the save.
TEST(SqliteStoreTest, PauseAndQuitSaveAndCheckpoint) {
  struct Row {
    const char* name;
    bool quit;
  };
  for (const Row& row : {Row{"pause", false}, Row{"quit", true}}) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::string path = dir / "save.db";
    std::string ended = RunInChild([&] {
      auto store = CreateSqliteStore(path);
      if (!store) return 1;
      engine::Scene scene;
      if (row.quit)
        scene.AddQuitListener([&] { store->OnQuit(); });
      else
        scene.AddPauseListener([&](bool paused) {
          if (paused) store->OnPause();
        });
      // The first save puts 900 in the log, then 950 and "exp" are left pending. The notification
      // therefore has to commit the new values and also move everything from the log into the
      // database file.
      store->SetString("money", "900");
      if (!store->Save()) return 2;
      store->SetString("money", "950");
      store->SetString("exp", "3");
      if (row.quit)
        scene.Quit();
      else
        scene.NotifyPause(true);
      if (store->HasPendingWrites()) return 3;
      if (FileSize(path + "-wal") > 0) return 4;  // the log was emptied
      Die();
    });
    ASSERT_EQ(ended, "");
    // Copying the database alone into another folder leaves the log behind, so SQLite cannot
    // quietly recover missing values from it.
    fs::create_directories(dir.path() / "copy");
    fs::copy_file(path, dir / "copy/save.db");
    EXPECT_EQ(RawText(dir / "copy/save.db", "money"), "950");
    EXPECT_EQ(RawText(dir / "copy/save.db", "exp"), "3");
  }
}

TEST(SqliteStoreTest, UnusablePathsAreOneLineErrorsAndTheGameRunsInMemory) {
  TempDir dir;
  WriteFile(dir / "afile", "x");
  fs::create_directories(dir.path() / "afolder");
  struct Row {
    const char* name;
    std::string path;
    const char* expected;
  };
  for (const Row& row : {Row{"folder under a file", dir / "afile/save.db", "save folder"},
                         Row{"path is a folder", dir / "afolder", "cannot open"}}) {
    SCOPED_TRACE(row.name);
    LogCapture log;
    std::string error;
    EXPECT_EQ(CreateSqliteStore(row.path, {}, &error), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, error);
    EXPECT_NE(error.find(row.path), std::string::npos) << error;
    EXPECT_NE(error.find(row.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);

    // Clearing the capture lets the next count cover CreateSaveStore alone, which must log one
    // combined line and not repeat the plain error first.
    log.Clear();
    SaveStore fallback = CreateSaveStore(row.path);
    ASSERT_NE(fallback.store, nullptr);
    EXPECT_FALSE(fallback.persistent);
    EXPECT_EQ(fallback.error, error);
    // One line says both what is wrong and what the game does instead.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              error + "; playing without a save file: progress will not be kept after this run");
    fallback.store->SetInt("lvl", 4);
    EXPECT_TRUE(fallback.store->Save());
    EXPECT_EQ(fallback.store->GetInt("lvl"), 4);
  }
  EXPECT_EQ(testsupport::FileBytes(dir / "afile"), "x");
}

// A store with enough in it to span many pages, closed cleanly.
void WriteBigStore(const std::string& path) {
  auto store = CreateSqliteStore(path);
  ASSERT_NE(store, nullptr);
  // 300 values of 200 bytes make about 60,000 bytes of text. They are saved when the store is
  // destroyed on return.
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'z'));
}

TEST(SqliteStoreTest, FilesThatAreNoStoreOrDamagedAreMovedAsideForAFreshStore) {
  struct Row {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* expected;
    // Must be listed in sorted order, since the entries are matched by position with the sorted
    // folder listing.
    std::vector<std::string> companions;  // moved with it
  };
  const Row rows[] = {
      {"garbage",
       [](const std::string& p) { WriteFile(p, std::string("not a save\0\1\2", 13)); },
       "is not a save store (not a SQLite database)",
       {}},
      {"another program's database",
       [](const std::string& p) { RawExec(p, "CREATE TABLE scores (name, points)"); },
       "is not a save store (a SQLite database without the save table)",
       {}},
      {"save table of another shape",
       [](const std::string& p) { RawExec(p, "CREATE TABLE kv (key TEXT PRIMARY KEY, value)"); },
       "is not a save store (its save table has another shape)",
       {}},
      {"truncated, with its log",
       [](const std::string& p) {
         WriteBigStore(p);
         // The insert has to come before the file is cut: it needs an intact table, and it leaves
         // a log whose bytes can be followed through the move.
         RawExec(p, "PRAGMA journal_mode = WAL; INSERT INTO kv VALUES ('late', 2, 'x')", true);
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       "is damaged",
       {"-shm", "-wal"}},
      // No save table shows at all: only the integrity check tells it from an empty file.
      {"its only table dropped, the free list damaged",
       [](const std::string& p) {
         WriteBigStore(p);
         RawExec(p, "DROP TABLE kv");
         std::string bytes = testsupport::FileBytes(p);
         // In the SQLite header these eight bytes locate the first free page and count the free
         // pages. Zeroed, they leave the dropped table's pages in no list, which the integrity
         // check reports.
         std::fill(bytes.begin() + 32, bytes.begin() + 40, '\0');
         WriteFile(p, bytes);
       },
       "is damaged (integrity check: ",
       {"-shm", "-wal"}},  // made by the open: the file is in log mode
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::string path = dir / "save.db";
    row.make(path);
    // The bytes are taken before the store opens the file, and the log capture starts after the
    // file is made, so both cover just what opening does.
    std::string original = testsupport::FileBytes(path);
    std::vector<std::string> companionBytes;
    for (const auto& suffix : row.companions)
      companionBytes.push_back(testsupport::FileBytes(path + suffix));

    LogCapture log;
    {
      auto store = CreateSqliteStore(path);
      ASSERT_NE(store, nullptr);
      EXPECT_TRUE(store->Entries().empty());
      store->SetString("money", "1");
      EXPECT_TRUE(store->Save());
    }
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(line.find("'" + path + "' " + row.expected), std::string::npos) << line;

    // save.db.damaged-YYYYMMDD-HHMMSS, byte for byte what was there, its companions with it.
    std::vector<std::string> files = dir.Files();
    // The fresh store was closed above, so its own log is gone. What remains is the new save.db,
    // the file moved aside and its companions: 2 for the garbage row, 4 for the truncated one.
    ASSERT_EQ(files.size(), 2 + row.companions.size()) << testing::PrintToString(files);
    EXPECT_EQ(files[0], "save.db");
    // "save.db" is a prefix of the other names, so it sorts first, followed by the moved file and
    // then the same name with each suffix.
    std::string aside = files[1];
    ASSERT_EQ(aside.size(), std::string("save.db.damaged-20261223-131500").size()) << aside;
    EXPECT_EQ(aside.rfind("save.db.damaged-2", 0), 0u) << aside;
    EXPECT_NE(line.find("'" + (dir / aside) + "'"), std::string::npos) << line;
    EXPECT_TRUE(testsupport::FileBytes(dir / aside) == original) << "changed while moved aside";
    for (size_t i = 0; i < row.companions.size(); ++i) {
      EXPECT_EQ(files[2 + i], aside + row.companions[i]);
      // The -shm file is matched by name alone, because SQLite rebuilds that index of the log when
      // it opens the database.
      if (row.companions[i] == "-wal") {
        EXPECT_TRUE(testsupport::FileBytes(dir / files[2 + i]) == companionBytes[i])
            << "log changed";
      }
    }
    EXPECT_EQ(RawText(path, "money"), "1");
  }
}

TEST(SqliteStoreTest, CheckReportsWithoutTouchingTheFile) {
  TempDir dir;
  std::string sound = dir / "sound.db", garbage = dir / "garbage.db";
  {
    auto store = CreateSqliteStore(sound);
    ASSERT_NE(store, nullptr);
    store->SetInt("lvl", 3);
  }
  WriteFile(garbage, "garbage");
  EXPECT_EQ(SqliteStore::Check(sound), "");
  EXPECT_EQ(SqliteStore::Check(garbage),
            "the save file '" + garbage + "' is not a save store (not a SQLite database)");
  EXPECT_NE(SqliteStore::Check(dir / "missing.db").find("no save file"), std::string::npos);
  // The listing also proves that checking "missing.db" did not create it and that checking the
  // sound file left no log beside it.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"garbage.db", "sound.db"}));
  EXPECT_EQ(testsupport::FileBytes(garbage), "garbage");
}

// Reading a copy opens the file read-only: an empty file stays empty, nothing appears beside
// a file, and a damaged one is named, not moved.
TEST(SqliteStoreTest, ReadingACopyChangesNothing) {
  TempDir dir;
  std::string sound = dir / "sound.db", empty = dir / "empty.db", damaged = dir / "damaged.db";
  {
    auto store = CreateSqliteStore(sound);
    ASSERT_NE(store, nullptr);
    store->SetInt("lvl", 3);
    store->SetString("money", "12.5");
  }
  WriteFile(empty, "");
  WriteBigStore(damaged);
  RawExec(damaged, "DROP TABLE kv");
  std::string bytes = testsupport::FileBytes(damaged);
  std::fill(bytes.begin() + 32, bytes.begin() + 40, '\0');
  WriteFile(damaged, bytes);
  // Taken after the damage is done, so any file that the reads below create, move or delete shows
  // as a difference.
  std::vector<std::string> before = dir.Files();
  std::string soundBytes = testsupport::FileBytes(sound);

  // Starts non-empty so that the empty string expected below proves ReadCopy cleared it on
  // success.
  std::string problem = "x";
  auto copy = SqliteStore::ReadCopy(sound, &problem);
  ASSERT_NE(copy, nullptr) << problem;
  EXPECT_EQ(problem, "");
  EXPECT_EQ(copy->GetInt("lvl"), 3);
  EXPECT_EQ(copy->GetString("money"), "12.5");
  EXPECT_FALSE(copy->HasPendingWrites()) << "read values are saved ones";
  auto none = SqliteStore::ReadCopy(empty, &problem);
  ASSERT_NE(none, nullptr) << problem;
  EXPECT_TRUE(none->Entries().empty());
  EXPECT_EQ(SqliteStore::ReadCopy(damaged, &problem), nullptr);
  EXPECT_NE(problem.find("'" + damaged + "' is damaged (integrity check: "), std::string::npos)
      << problem;
  EXPECT_EQ(SqliteStore::Check(damaged), problem);

  EXPECT_EQ(dir.Files(), before);
  EXPECT_EQ(FileSize(empty), 0);
  EXPECT_TRUE(testsupport::FileBytes(sound) == soundBytes);
  EXPECT_TRUE(testsupport::FileBytes(damaged) == bytes);
}

// Makes every write past `bytes` into any file fail, as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the store can report.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Lowering just the soft limit allows the destructor to raise it again. The limit applies to
    // the whole process, so keep the object's scope short.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal handler returns, so no write can meet the low limit
    // while the signal is deadly again.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

TEST(SqliteStoreTest, FailedSavesKeepTheWritesAndSayItOnce) {
  TempDir dir;
  std::string path = dir / "save.db";
  auto store = CreateSqliteStore(path);
  ASSERT_NE(store, nullptr);
  store->SetString("money", "10");
  store->OnPause();  // log emptied: the next commit must grow it
  ASSERT_EQ(FileSize(path + "-wal"), 0);

  LogCapture log;
  store->SetString("money", "20");
  store->SetString("note", std::string(20000, 'n'));
  {
    // The 20,000-byte note cannot fit in the log below 4096 bytes, so both saves fail. They must
    // log a single line and keep both writes, "money" and "note", for the save after this block.
    FileSizeLimit full(4096);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
  }
  ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.texts());
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find("cannot save to '" + path + "'"), std::string::npos)
      << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("2 writes kept"), std::string::npos);
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->GetString("money"), "20");

  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(log.ContainsSubstring("works again"));
  // Closing the store first folds the log into the file, so the checks below see its final state.
  store.reset();
  EXPECT_EQ(SqliteStore::Check(path), "");
  EXPECT_EQ(RawText(path, "money"), "20");
  EXPECT_EQ(RawText(path, "note").size(), 20000u);
}

// The main connection never checkpoints by itself (that stalls a frame); the worker does, on its
// own thread, often enough to keep the log small.
TEST(SqliteStoreTest, CheckpointsRunOffTheMainThread) {
  constexpr int kSaves = 1500;
  constexpr intmax_t kFrame = 1024 + 24;  // a page of the log, with its header
  auto save = [](KeyValueStore& store) {
    for (int i = 0; i < kSaves; ++i) {
      store.SetString("money", std::to_string(i));
      store.SetString("exp", std::to_string(i * 2));
      ASSERT_TRUE(store.Save());
    }
  };
  TempDir dir;
  {
    SqliteStoreOptions never;
    // 1 << 30 is over a billion, far beyond what 1500 saves can reach, so neither threshold
    // triggers.
    never.checkpointAfterCommits = never.checkpointAfterWalPages = 1 << 30;
    std::string path = dir / "never.db";
    auto store = CreateSqliteStore(path, never);
    ASSERT_NE(store, nullptr);
    save(*store);
    // Each commit adds at least one page to the log, so 1400 pages, or 1,467,200 bytes, is a low
    // bound with room for 100. After a completed checkpoint the log would be reused from its start
    // and stay smaller.
    EXPECT_GT(FileSize(path + "-wal"), (kSaves - 100) * kFrame) << "something checkpointed";
    store->OnPause();
    EXPECT_EQ(FileSize(path + "-wal"), 0);
  }
  {
    // These are declared before the store because its checkpoint callback uses them and may still
    // run while the store is being destroyed.
    std::mutex mutex;
    std::set<std::thread::id> threads;
    int passive = 0;
    SqliteStoreOptions often;
    often.checkpointAfterCommits = 20;
    often.onCheckpointStart = [&](bool full) {
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
      if (!full) ++passive;
    };
    std::string path = dir / "often.db";
    auto store = CreateSqliteStore(path, often);
    ASSERT_NE(store, nullptr);
    save(*store);
    // On a loaded machine the checkpoint thread may not have had its turn yet: give it one.
    for (int i = 0; i < 10000; ++i) {
      {
        // The lock is held for the test alone and dropped before the sleep, so the callback can
        // get in. The loop gives up after 10,000 rounds of at least one millisecond.
        std::lock_guard lock(mutex);
        if (passive > 0) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Declared after the store, this lock is released before the store is destroyed, so a callback
    // made during closing does not wait on it forever.
    std::lock_guard lock(mutex);
    EXPECT_GT(passive, 0) << "no checkpoint after " << kSaves << " saves";
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  }
}

}  // namespace
