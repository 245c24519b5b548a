#include "backends/SqliteStore.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include <sqlite3.h>

#include "engine/Log.h"
#include "platform/MemoryStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::Log;

// The type column of the table.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// How long pause, quit and close wait for a lock, and for their checkpoint.
constexpr int kSettleBusyMs = 2000;
constexpr auto kSettleBusy = std::chrono::milliseconds(kSettleBusyMs);
// How long a save during play waits for a lock: the checkpoint thread holds the ones a commit
// needs for moments only, and a save must not lose to it, but a frame must not stall either.
constexpr auto kFrameBusy = std::chrono::milliseconds(4);
constexpr auto kSettleCheckpointWait = std::chrono::seconds(5);
// Opening is not inside a frame either; a short wait rides out another process's brief lock.
constexpr int kOpenBusyMs = 1000;

// No CHECK on the type: a constraint makes every upsert open a statement journal, which costs
// five times the commit itself. Load skips rows of an unknown type instead.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

Stmt Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return Stmt(s);
}

// Runs a statement to its end and makes it ready to run again.
int Run(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::string_view ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
              : std::string_view();
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

Db OpenDb(const std::string& path, int flags, std::string* error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    *error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  return db;
}

// What is at the path, as far as a store is concerned.
enum class Verdict { Sound, Empty, NotAStore, Damaged, Failed };
struct Inspection {
  Verdict verdict;
  std::string reason;
};

Inspection Classify(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
      return {Verdict::NotAStore, "not a SQLite database"};
    case SQLITE_CORRUPT:
      return {Verdict::Damaged, sqlite3_errmsg(db)};
    default:
      return {Verdict::Failed, sqlite3_errmsg(db)};
  }
}

// Runs the integrity check, then reads the schema; changes nothing. The check comes first: a
// damaged file can show no save table at all, and taking it for an empty one would play a whole
// session into it, to be moved aside at the next start.
Inspection Inspect(sqlite3* db) {
  {
    Stmt s = Prepare(db, "PRAGMA integrity_check(1)");
    if (!s) return Classify(db, sqlite3_extended_errcode(db));
    int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return Classify(db, rc);
    std::string_view result = ColumnText(s.get(), 0);
    if (result != "ok")
      return {Verdict::Damaged, "integrity check: " + OneLine(std::string(result))};
  }
  bool hasTable = false;
  bool hasOther = false;
  {
    Stmt s = Prepare(db, "SELECT type, name FROM sqlite_schema");
    if (!s) return Classify(db, sqlite3_extended_errcode(db));
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      std::string_view type = ColumnText(s.get(), 0), name = ColumnText(s.get(), 1);
      if (type == "table" && name == "kv")
        hasTable = true;
      else if (!name.starts_with("sqlite_"))
        hasOther = true;
    }
    if (rc != SQLITE_DONE) return Classify(db, rc);
  }
  if (!hasTable) {
    if (hasOther) return {Verdict::NotAStore, "a SQLite database without the save table"};
    return {Verdict::Empty, ""};
  }
  {
    Stmt s = Prepare(db, "SELECT name, pk FROM pragma_table_info('kv')");
    if (!s) return Classify(db, sqlite3_extended_errcode(db));
    static constexpr std::string_view kColumns[] = {"key", "type", "value"};
    size_t n = 0;
    bool shaped = true;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      bool primary = sqlite3_column_int(s.get(), 1) != 0;
      shaped = shaped && n < std::size(kColumns) && ColumnText(s.get(), 0) == kColumns[n] &&
               primary == (n == 0);
      ++n;
    }
    if (rc != SQLITE_DONE) return Classify(db, rc);
    if (!shaped || n != std::size(kColumns))
      return {Verdict::NotAStore, "its save table has another shape"};
  }
  return {Verdict::Sound, ""};
}

// Reads every row of the save table into `into` as saved values. Rows of an unknown type are
// counted in `unknown` and skipped.
int ReadRows(sqlite3* db, MemoryStore& into, int& unknown) {
  Stmt s = Prepare(db, "SELECT key, type, value FROM kv");
  if (!s) return sqlite3_extended_errcode(db);
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    std::string_view key = ColumnText(s.get(), 0);
    switch (sqlite3_column_int(s.get(), 1)) {
      case kTypeInt: {
        sqlite3_int64 v = sqlite3_column_int64(s.get(), 2);
        into.SetInt(key, static_cast<int>(std::clamp<sqlite3_int64>(
                             v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        break;
      }
      case kTypeFloat:
        into.SetFloat(key, sqlite3_column_type(s.get(), 2) == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(s.get(), 2)));
        break;
      case kTypeText:
        into.SetString(key, ColumnText(s.get(), 2));
        break;
      default:
        ++unknown;
    }
  }
  if (rc != SQLITE_DONE) return rc;
  into.Save();  // what was read is saved, not pending
  return SQLITE_OK;
}

// Opens a save file for reading only: nothing is created, checkpointed or written. Without a log
// nobody has the file open, and reading it as immutable creates no -wal or -shm beside it; with
// one, the log must be read too. Null, with `error` set, when it cannot be opened.
Db OpenReadOnly(const std::string& path, std::string* error) {
  std::error_code ec;
  bool hasLog = fs::exists(path + "-wal", ec);
  std::string uri = "file:";
  for (unsigned char c : path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  uri += hasLog ? "?mode=ro" : "?mode=ro&immutable=1";
  return OpenDb(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
}

// "save.db" becomes "save.db.damaged-20261223-131500", its "-wal" and "-shm" following it; an
// existing name is never reused. Empty (and `error` set) when the file could not be moved.
std::string MoveAside(const std::string& path, std::string* error) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  static constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
  auto taken = [](const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kCompanions)
      if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    return false;
  };
  std::string base = path + ".damaged-" + stamp;
  for (int n = 2; taken(base); ++n) base = path + ".damaged-" + stamp + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path, base, ec);
  if (ec) {
    *error = "cannot rename it to '" + base + "': " + ec.message();
    return "";
  }
  // A log left next to a fresh database would be replayed into it, so these must move too.
  for (const char* suffix : kCompanions) {
    if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
    fs::rename(path + suffix, base + suffix, ec);
    if (ec) {
      *error = "cannot rename '" + path + suffix + "' to '" + base + suffix + "': " + ec.message();
      return "";
    }
  }
  return base;
}

// Runs checkpoints on its own thread and connection, so that no frame waits for one.
class CheckpointWorker {
 public:
  static std::unique_ptr<CheckpointWorker> Start(const std::string& path,
                                                 std::function<void(bool)> onStart,
                                                 std::string* error) {
    Db db = OpenDb(path, SQLITE_OPEN_READWRITE, error);
    if (!db) return nullptr;
    sqlite3_busy_timeout(db.get(), kSettleBusyMs);
    // A checkpoint on a connection that has not read the database yet does nothing at all.
    if (sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      *error = sqlite3_errmsg(db.get());
      return nullptr;
    }
    return std::unique_ptr<CheckpointWorker>(
        new CheckpointWorker(std::move(db), std::move(onStart)));
  }

  ~CheckpointWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Starts a passive checkpoint, which never blocks the writer. False when one is under way.
  bool RequestPassive() {
    {
      std::lock_guard lock(mutex_);
      if (busy_ || request_ != kNone) return false;
      request_ = kPassive;
      ++requested_;
    }
    wake_.notify_all();
    return true;
  }

  // Checkpoints everything and empties the log; waits for it. False when it did not complete.
  bool RunFull() {
    std::unique_lock lock(mutex_);
    request_ = kFull;
    uint64_t ticket = ++requested_;
    wake_.notify_all();
    if (!done_.wait_for(lock, kSettleCheckpointWait, [&] { return finished_ >= ticket; })) {
      lastError_ = "the checkpoint did not finish in time";
      return false;
    }
    return lastFullOk_;
  }

  std::string TakeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, {});
  }
  std::string LastError() {
    std::lock_guard lock(mutex_);
    return lastError_;
  }

 private:
  enum Request { kNone, kPassive, kFull };

  CheckpointWorker(Db db, std::function<void(bool)> onStart)
      : db_(std::move(db)), onStart_(std::move(onStart)), thread_([this] { Loop(); }) {}

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || request_ != kNone; });
      if (request_ == kNone) break;  // stopping, with nothing left to do
      Request request = std::exchange(request_, kNone);
      uint64_t ticket = requested_;
      busy_ = true;
      lock.unlock();

      if (onStart_) onStart_(request == kFull);
      int mode = request == kFull ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
      int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, mode, nullptr, nullptr);
      std::string message = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_.get());

      lock.lock();
      busy_ = false;
      finished_ = ticket;
      if (request == kFull) lastFullOk_ = rc == SQLITE_OK;
      // A passive checkpoint that meets a busy log simply copies less; that is not a fault.
      if (rc != SQLITE_OK && !(request == kPassive && (rc & 0xff) == SQLITE_BUSY)) {
        error_ = message;
        lastError_ = message;
      }
      done_.notify_all();
    }
  }

  Db db_;
  std::function<void(bool)> onStart_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  Request request_ = kNone;
  bool busy_ = false;
  bool stop_ = false;
  uint64_t requested_ = 0, finished_ = 0;
  bool lastFullOk_ = false;
  std::string error_;      // not yet reported
  std::string lastError_;  // for the caller of RunFull
  std::thread thread_;     // last: starts once everything above is built
};

}  // namespace

class SqliteStore::Impl {
 public:
  Impl(Db db, std::string path, SqliteStoreOptions options)
      : db_(std::move(db)), path_(std::move(path)), options_(std::move(options)) {}

  ~Impl() {
    if (!started_) return;  // the file was found unusable: nothing of ours to save
    WaitForLocks(kSettleBusy);
    if (!Save())
      Log::Error("lost " + std::to_string(values_.PendingEntries().size()) +
                 " unsaved writes to '" + path_ + "'");
    Settle();
    sqlite3_wal_hook(db_.get(), nullptr, nullptr);
  }

  // Sets the connection up and reads every value. Not Sound when the file turns out unusable.
  Inspection Start(bool fresh) {
    sqlite3* db = db_.get();
    // A log left by a run that was killed, looked at before this run writes one (a log is 32
    // bytes of header before its first page).
    std::error_code ec;
    auto logSize = fs::file_size(path_ + "-wal", ec);
    bool logLeft = !ec && logSize > 32;
    char* message = nullptr;
    auto exec = [&](const char* sql) {
      int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
      sqlite3_free(message);
      return rc;
    };
    // Small pages: a payment's commit writes one page to the log, and a quarter of the bytes
    // make it about a fifth faster. Only a fresh file takes a page size.
    if (fresh)
      if (int rc = exec("PRAGMA page_size = 1024"); rc != SQLITE_OK) return Classify(db, rc);
    {
      Stmt s = Prepare(db, "PRAGMA journal_mode = WAL");
      if (!s) return Classify(db, sqlite3_extended_errcode(db));
      int rc = sqlite3_step(s.get());
      if (rc != SQLITE_ROW) return Classify(db, rc);
      if (ColumnText(s.get(), 0) != "wal")
        return {Verdict::Failed, "cannot switch it to write-ahead logging"};
    }
    if (int rc = exec("PRAGMA synchronous = NORMAL"); rc != SQLITE_OK) return Classify(db, rc);
    sqlite3_wal_autocheckpoint(db, 0);
    if (fresh)
      if (int rc = exec(kCreateTable); rc != SQLITE_OK) return Classify(db, rc);
    if (Inspection loaded = Load(); loaded.verdict != Verdict::Sound) return loaded;

    begin_ = Prepare(db, "BEGIN IMMEDIATE");
    upsert_ = Prepare(db, kUpsert);
    commit_ = Prepare(db, "COMMIT");
    rollback_ = Prepare(db, "ROLLBACK");
    if (!begin_ || !upsert_ || !commit_ || !rollback_)
      return Classify(db, sqlite3_extended_errcode(db));
    // The file is sound: closing may checkpoint it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    WaitForLocks(kFrameBusy);

    std::string error;
    worker_ = CheckpointWorker::Start(path_, options_.onCheckpointStart, &error);
    if (worker_) {
      sqlite3_wal_hook(db, &Impl::WalHook, this);
      if (logLeft) worker_->RequestPassive();
    } else {
      // Stalls now and then are better than a log that grows without end.
      sqlite3_wal_autocheckpoint(db, 1000);
      Log::Warning("save file '" + path_ + "': no background checkpoints (" + error +
                   "); saves may stall now and then");
    }
    started_ = true;
    return {Verdict::Sound, ""};
  }

  MemoryStore& values() { return values_; }
  const MemoryStore& values() const { return values_; }
  const std::string& path() const { return path_; }

  bool Save() {
    ReportWorkerError();
    if (!values_.HasPendingWrites()) return true;
    std::vector<Entry> pending = values_.PendingEntries();
    sqlite3* db = db_.get();
    int rc = Run(begin_.get());
    for (size_t i = 0; rc == SQLITE_OK && i < pending.size(); ++i) rc = Write(pending[i]);
    if (rc == SQLITE_OK) rc = Run(commit_.get());
    if (rc != SQLITE_OK) {
      std::string why = sqlite3_errmsg(db);
      if (!sqlite3_get_autocommit(db)) Run(rollback_.get());
      // The game saves several times a second: one line per run of failures.
      if (!failing_)
        Log::Error("cannot save to '" + path_ + "': " + why + " (" +
                   std::to_string(pending.size()) + " writes kept for the next save)");
      failing_ = true;
      return false;
    }
    if (failing_) Log::Info("saving to '" + path_ + "' works again");
    failing_ = false;
    values_.Save();
    unsettled_ = true;
    ++commitsSinceCheckpoint_;
    // The log grows again from nothing once a checkpoint has copied all of it; while saves come
    // faster than checkpoints finish it keeps growing, and then its growth is what counts.
    if (walPages_ < walPagesAtRequest_) walPagesAtRequest_ = 0;
    if (worker_ && (commitsSinceCheckpoint_ >= options_.checkpointAfterCommits ||
                    walPages_ - walPagesAtRequest_ >= options_.checkpointAfterWalPages)) {
      if (worker_->RequestPassive()) {
        commitsSinceCheckpoint_ = 0;
        walPagesAtRequest_ = walPages_;
      }
    }
    return true;
  }

  // Saves, then checkpoints everything: the database file alone holds the save afterwards.
  void SaveAndSettle() {
    WaitForLocks(kSettleBusy);
    Save();
    Settle();
    WaitForLocks(kFrameBusy);
  }

 private:
  void WaitForLocks(std::chrono::milliseconds budget) {
    busyBudget_ = budget;
    sqlite3_busy_handler(db_.get(), &Impl::Busy, this);
  }

  // Called by SQLite while a lock it needs is held by the other connection: waits in short
  // sleeps until the budget of this attempt is spent, then lets the statement fail as busy.
  static int Busy(void* self, int count) {
    auto* impl = static_cast<Impl*>(self);
    auto now = std::chrono::steady_clock::now();
    if (count == 0) impl->busySince_ = now;
    if (now - impl->busySince_ >= impl->busyBudget_) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(count < 10 ? 100 : 500));
    return 1;
  }

  static int WalHook(void* self, sqlite3*, const char*, int pages) {
    static_cast<Impl*>(self)->walPages_ = pages;
    return SQLITE_OK;
  }

  int Write(const Entry& e) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
    switch (e.type) {
      case Type::Int:
        sqlite3_bind_int(s, 2, kTypeInt);
        sqlite3_bind_int(s, 3, e.intValue);
        break;
      case Type::Float:
        // Every float is exact as a double; NaN is stored as null, which SQLite would do anyway.
        sqlite3_bind_int(s, 2, kTypeFloat);
        if (std::isnan(e.floatValue))
          sqlite3_bind_null(s, 3);
        else
          sqlite3_bind_double(s, 3, e.floatValue);
        break;
      case Type::Text:
        sqlite3_bind_int(s, 2, kTypeText);
        sqlite3_bind_text(s, 3, e.textValue.data(), static_cast<int>(e.textValue.size()),
                          SQLITE_STATIC);
        break;
    }
    int rc = Run(s);
    sqlite3_clear_bindings(s);
    return rc;
  }

  Inspection Load() {
    int unknown = 0;
    if (int rc = ReadRows(db_.get(), values_, unknown); rc != SQLITE_OK)
      return Classify(db_.get(), rc);
    if (unknown > 0)
      Log::Warning("save file '" + path_ + "': ignored " + std::to_string(unknown) +
                   " entries of unknown type");
    return {Verdict::Sound, ""};
  }

  void Settle() {
    ReportWorkerError();
    if (!unsettled_) return;
    bool ok;
    std::string why;
    if (worker_) {
      ok = worker_->RunFull();
      if (!ok) why = worker_->LastError();
      worker_->TakeError();
    } else {
      int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                         nullptr);
      ok = rc == SQLITE_OK;
      if (!ok) why = sqlite3_errmsg(db_.get());
    }
    if (ok) {
      unsettled_ = false;
      commitsSinceCheckpoint_ = 0;
    } else {
      // Nothing is lost: the committed saves are in the log, which the next open reads.
      Log::Warning("save file '" + path_ + "': checkpoint failed: " + why);
    }
  }

  void ReportWorkerError() {
    if (!worker_) return;
    std::string error = worker_->TakeError();
    if (!error.empty())
      Log::Warning("save file '" + path_ + "': background checkpoint failed: " + error);
  }

  Db db_;  // first: closed after everything below
  std::string path_;
  SqliteStoreOptions options_;
  Stmt begin_, upsert_, commit_, rollback_;
  MemoryStore values_;
  std::unique_ptr<CheckpointWorker> worker_;
  int commitsSinceCheckpoint_ = 0;
  int walPages_ = 0;           // in the log after the last commit
  int walPagesAtRequest_ = 0;  // when the last background checkpoint was asked for
  bool unsettled_ = true;      // a log from an earlier run may be waiting
  bool failing_ = false;       // the last Save failed, and said so
  bool started_ = false;
  std::chrono::milliseconds busyBudget_{0};
  std::chrono::steady_clock::time_point busySince_;
};

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqliteStore::~SqliteStore() = default;

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
  return impl_->values().GetInt(key, defaultValue);
}
float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  return impl_->values().GetFloat(key, defaultValue);
}
std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return impl_->values().GetString(key, defaultValue);
}
bool SqliteStore::HasKey(std::string_view key) const { return impl_->values().HasKey(key); }

void SqliteStore::SetInt(std::string_view key, int value) { impl_->values().SetInt(key, value); }
void SqliteStore::SetFloat(std::string_view key, float value) {
  impl_->values().SetFloat(key, value);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
  impl_->values().SetString(key, value);
}

bool SqliteStore::Save() { return impl_->Save(); }
bool SqliteStore::HasPendingWrites() const { return impl_->values().HasPendingWrites(); }
void SqliteStore::OnPause() { impl_->SaveAndSettle(); }
void SqliteStore::OnQuit() { impl_->SaveAndSettle(); }
std::vector<SqliteStore::Entry> SqliteStore::Entries() const { return impl_->values().Entries(); }
const std::string& SqliteStore::path() const { return impl_->path(); }

std::string SqliteStore::Check(const std::string& path) {
  std::string problem;
  ReadCopy(path, &problem);
  return problem;
}

std::unique_ptr<MemoryStore> SqliteStore::ReadCopy(const std::string& path, std::string* problem) {
  auto fail = [&](std::string why) -> std::unique_ptr<MemoryStore> {
    if (problem) *problem = std::move(why);
    return nullptr;
  };
  std::error_code ec;
  if (!fs::exists(path, ec)) return fail("no save file at '" + path + "'");
  if (fs::is_directory(path, ec)) return fail("the save path '" + path + "' is a folder");
  std::string error;
  Db db = OpenReadOnly(path, &error);
  if (!db) return fail("cannot open the save file '" + path + "': " + error);
  sqlite3_busy_timeout(db.get(), kOpenBusyMs);
  Inspection found = Inspect(db.get());
  switch (found.verdict) {
    case Verdict::Sound:
    case Verdict::Empty:
      break;
    case Verdict::NotAStore:
      return fail("the save file '" + path + "' is not a save store (" + found.reason + ")");
    case Verdict::Damaged:
      return fail("the save file '" + path + "' is damaged (" + found.reason + ")");
    case Verdict::Failed:
      return fail("cannot read the save file '" + path + "': " + found.reason);
  }
  auto copy = CreateMemoryStore();
  if (found.verdict == Verdict::Sound) {
    int unknown = 0;
    if (int rc = ReadRows(db.get(), *copy, unknown); rc != SQLITE_OK) {
      Inspection failed = Classify(db.get(), rc);
      return fail("cannot read the save file '" + path + "': " + failed.reason);
    }
    if (unknown > 0)
      return fail("the save file '" + path + "' holds " + std::to_string(unknown) +
                  " entries of unknown type");
  }
  if (problem) problem->clear();
  return copy;
}

std::unique_ptr<SqliteStore> CreateSqliteStore(const std::string& path, SqliteStoreOptions options,
                                               std::string* error) {
  auto fail = [&](const std::string& message) -> std::unique_ptr<SqliteStore> {
    Log::Error(message);
    if (error) *error = message;
    return nullptr;
  };
  if (path.empty()) return fail("cannot open the save file: its path is empty");
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
      return fail("cannot create the save folder '" + folder.string() + "' for '" + path +
                  "': " + ec.message());
  }

  // The second round opens the fresh store that replaces a file moved aside.
  for (int round = 0; round < 2; ++round) {
    std::string why;
    Db db = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why);
    if (!db) return fail("cannot open the save file '" + path + "': " + why);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
      return fail("cannot open the save file '" + path + "' for writing");
    // Until the file is known to be sound, closing must not write into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kOpenBusyMs);

    Inspection found = Inspect(db.get());
    std::unique_ptr<SqliteStore::Impl> impl;
    if (found.verdict == Verdict::Sound || found.verdict == Verdict::Empty) {
      impl = std::make_unique<SqliteStore::Impl>(std::move(db), path, options);
      found = impl->Start(found.verdict == Verdict::Empty);
      if (found.verdict == Verdict::Sound)
        return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
    }
    if (found.verdict == Verdict::Failed || round == 1)
      return fail("cannot open the save file '" + path + "': " + found.reason);

    impl.reset();
    db.reset();
    std::string aside = MoveAside(path, &why);
    if (aside.empty())
      return fail("cannot move the unusable save file '" + path + "' aside: " + why);
    Log::Warning("the save file '" + path + "' " +
                 (found.verdict == Verdict::Damaged ? "is damaged (" : "is not a save store (") +
                 found.reason + "); moved it to '" + aside + "' and started a fresh save");
  }
  return nullptr;
}

SaveStore CreateSaveStore(const std::string& path) {
  SaveStore out;
  if (auto store = CreateSqliteStore(path, {}, &out.error)) {
    out.store = std::move(store);
    out.persistent = true;
    return out;
  }
  Log::Warning("playing without a save file: progress will not be kept after this run");
  out.store = CreateMemoryStore();
  return out;
}

}  // namespace platform
