// A phone ends a backgrounded game with SIGKILL, at any moment: in the middle of a commit, of a
// checkpoint, of opening the file. Each run here starts a child that saves "money" in a loop and
// reports every value whose Save returned, kills it at a chosen moment, and checks the file.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backends/SqliteStore.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Sent by the child as a checkpoint begins.
constexpr int64_t kBackgroundMark = -1;
constexpr int64_t kPauseMark = -2;
constexpr int kCommitsPerCheckpoint = 16;
constexpr auto kStallLimit = std::chrono::seconds(5);

enum class Kill {
  AfterSaves,         // once `param` saves have been reported
  AfterDelay,         // `param` microseconds after the fork
  AtCheckpoint,       // as the worker's checkpoint number `param` begins
  AtPauseCheckpoint,  // as the checkpoint of pause number `param` begins
};

struct KillPoint {
  std::string name;
  Kill kill;
  int param;
  bool freshStore;  // a file of its own, created by the child, rather than the shared one
};

// "money" counts up from what the store holds; "exp" is three times it, written in the same
// Save, so a torn transaction shows.
[[noreturn]] void RunChild(const std::string& path, int fd, bool pauses) {
  auto send = [fd](int64_t message) {
    if (write(fd, &message, sizeof message) != sizeof message) _exit(5);
  };
  SqliteStoreOptions options;
  options.checkpointAfterCommits = pauses ? 1 << 30 : kCommitsPerCheckpoint;
  options.onCheckpointStart = [&](bool full) { send(full ? kPauseMark : kBackgroundMark); };
  auto store = CreateSqliteStore(path, options);
  if (!store) _exit(3);
  int64_t money = std::stoll(store->GetString("money", "0"));
  for (int i = 0; i < 1000000; ++i) {
    ++money;
    store->SetString("money", std::to_string(money));
    store->SetString("exp", std::to_string(money * 3));
    if (!store->Save()) _exit(6);
    send(money);
    if (pauses && i % 10 == 9) store->OnPause();
  }
  _exit(4);
}

struct Found {
  std::string integrity;  // "ok", or what is wrong
  int64_t money = 0;      // 0 when absent
  int64_t exp = 0;
};

// Reads the file as left by the kill, with SQLite itself, and leaves any log in place so that
// the next child opens exactly what the kill left.
Found Inspect(const std::string& path) {
  Found found;
  if (!fs::exists(path)) {
    found.integrity = "ok";
    return found;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    found.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return found;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
  found.integrity = sqlite3_step(s) == SQLITE_ROW
                        ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                        : std::string("integrity check failed: ") + sqlite3_errmsg(db);
  sqlite3_finalize(s);
  // A file created but killed before its table exists is a fresh store: no values.
  sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE key IN ('money', 'exp')", -1, &s,
                     nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    int64_t value = std::stoll(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    (key == "money" ? found.money : found.exp) = value;
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return found;
}

std::vector<KillPoint> KillPoints() {
  std::vector<KillPoint> points;
  for (int n : {1, 2, 15, 16, 17, 100, 333})
    points.push_back({"after " + std::to_string(n) + " saves", Kill::AfterSaves, n, n == 1});
  // Fixed seed: a failing run can be repeated. The early ones land while the store opens.
  std::mt19937 random(20261223);
  for (int i = 0; i < 8; ++i) {
    int micros = std::uniform_int_distribution<int>(0, 20000)(random);
    points.push_back({"after " + std::to_string(micros) + " us", Kill::AfterDelay, micros, i < 4});
  }
  for (int n : {1, 2, 5, 9})
    points.push_back(
        {"at background checkpoint " + std::to_string(n), Kill::AtCheckpoint, n, false});
  for (int n : {1, 3, 6})
    points.push_back(
        {"at pause checkpoint " + std::to_string(n), Kill::AtPauseCheckpoint, n, false});
  return points;
}

TEST(StoreKillTest, EveryKillLeavesASoundFileWithTheLastSave) {
  fs::path dir = fs::temp_directory_path() / ("thermae-kill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string shared = (dir / "save.db").string();
  int64_t sharedMoney = 0;

  std::vector<KillPoint> points = KillPoints();
  ASSERT_GE(points.size(), 20u);
  for (size_t run = 0; run < points.size(); ++run) {
    const KillPoint& point = points[run];
    SCOPED_TRACE("run " + std::to_string(run) + ": kill " + point.name);
    std::string path =
        point.freshStore ? (dir / ("fresh" + std::to_string(run) + ".db")).string() : shared;
    int64_t before = point.freshStore ? 0 : sharedMoney;

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunChild(path, fds[1], point.kill == Kill::AtPauseCheckpoint);
    }
    close(fds[1]);

    // What the child reported: each value whose Save returned, in order, and checkpoint marks.
    int64_t lastSaved = before;
    int saves = 0, marks = 0, pauseMarks = 0;
    bool consecutive = true;
    auto take = [&](int64_t message) {
      if (message == kBackgroundMark || message == kPauseMark) {
        ++(message == kPauseMark ? pauseMarks : marks);
        return;
      }
      consecutive = consecutive && message == lastSaved + 1;
      lastSaved = message;
      ++saves;
    };
    auto reached = [&] {
      switch (point.kill) {
        case Kill::AfterSaves:
          return saves >= point.param;
        case Kill::AtCheckpoint:
          return marks >= point.param;
        case Kill::AtPauseCheckpoint:
          return pauseMarks >= point.param;
        case Kill::AfterDelay:
          return false;
      }
      return false;
    };
    bool stalled = false;
    if (point.kill == Kill::AfterDelay) {
      std::this_thread::sleep_for(std::chrono::microseconds(point.param));
    } else {
      auto deadline = std::chrono::steady_clock::now() + kStallLimit;
      while (!reached()) {
        pollfd p{fds[0], POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        int64_t message;
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
            read(fds[0], &message, sizeof message) != sizeof message) {
          stalled = true;
          break;
        }
        take(message);
      }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Reports written before the kill landed are still in the pipe.
    for (int64_t message; read(fds[0], &message, sizeof message) == sizeof message;) take(message);
    close(fds[0]);

    ASSERT_FALSE(stalled) << "the kill point never came (saves " << saves << ", checkpoints "
                          << marks << " and " << pauseMarks << " at pause)";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself with status " << WEXITSTATUS(status);
    EXPECT_TRUE(consecutive) << "the child did not continue from the saved money";

    Found found = Inspect(path);
    ASSERT_EQ(found.integrity, "ok");
    // The last value whose Save returned, or the next: that commit can reach the log before the
    // kill while its report has not been written yet. Older is lost progress.
    EXPECT_TRUE(found.money == lastSaved || found.money == lastSaved + 1)
        << "file holds " << found.money << ", last save returned " << lastSaved;
    EXPECT_EQ(found.exp, found.money * 3) << "money and exp from different saves";
    for (auto& e : fs::directory_iterator(dir))
      ASSERT_EQ(e.path().filename().string().find("damaged"), std::string::npos)
          << e.path() << ": a kill left a file the store had to move aside";
    if (!point.freshStore) sharedMoney = found.money;
  }

  // The store itself opens what the last kill left, with the last value.
  {
    auto store = CreateSqliteStore(shared);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("money"), std::to_string(sharedMoney));
  }
  EXPECT_EQ(SqliteStore::Check(shared), "");
  EXPECT_GT(sharedMoney, 0);
  fs::remove_all(dir);
}

}  // namespace
