// The save the game makes most often, a visitor's payment ("money" and "exp" written, then Save),
// timed one by one on the SQLite store and, in the same run, on the other common way to keep a
// phone game's preferences: the whole set rewritten as a JSON file through a temporary file,
// fsync and rename. Prints median, p99 and maximum of each.
//
//   store_bench [--saves N] [--dir PATH]     (defaults: 10000 saves, a fresh folder under /tmp)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "backends/SqliteStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Both runs make these saves first, with the same Payment object that the timed saves go on using,
// so the amounts carry on from the warm-up instead of restarting.
constexpr int kWarmUp = 200;  // saves made before timing starts, not counted

using Value = std::variant<int, float, std::string>;
// The literal's type picks the variant's alternative, and that picks the setter in RunSqlite: 1 is
// stored as an int, 0.f as a float and "0" as a string.
struct Key {
  std::string name;
  Value value;
};

// The game's 223 saved keys, with their starting values.
std::vector<Key> GameKeys() {
  std::vector<Key> keys = {
      {"firstLaunch", 1},
      {"money", "0"},
      {"vibrate", 1},
      {"levelReward", "10"},
      {"spaTipsLvl", 1},
      {"spaTipsPrice", "110"},
      {"spaTipsPercent", 0.f},
      {"spaTipsPercentAdd", 15.f},
      {"spaTipsPriceCoof", 2.f},
      {"spaEntryFeeLvl", 1},
      {"spaEntryFeePrice", "100"},
      {"spaEntryFeePercent", 0.f},
      {"spaEntryFeePercentAdd", 50.f},
      {"spaEntryPriceCoof", 2.f},
      {"lastOpenStage", 0},
      {"exp", "0"},
      {"expToLvl", "100"},
      {"expCoof", 2.f},
      {"lvl", 1},
  };
  // Sixteen keys for each of twelve floors, 192 in all; with the 19 above and the 12 CapCoof keys
  // below, that makes 223.
  for (int n = 0; n < 12; ++n) {
    std::string s = "stage" + std::to_string(n);
    std::vector<Key> floor = {
        {s + "FeePrice", "100"},
        {"fee" + std::to_string(n) + "UpgradeLvl", 1},
        {s + "Capacity", 1},
        {s + "CapacityPrice", "200"},
        {s + "CapacityLvl", 1},
        {s + "Tips", "0"},
        {s + "TipsPrice", "110"},
        {s + "TipsLvl", 1},
        {s + "TipsPercent", 0.f},
        {s + "TipsPercentAdd", 5.f},
        {s + "PlacesCanBeOpened", n == 0 ? 1 : 0},
        {s + "PlacesOpened", n == 0 ? 1 : 0},
        {s + "FeePercent", 0.f},
        {s + "FeePercentAdd", n == 0 ? 10.f : 50.f},
        {s + "FeePriceCoof", 2.f},
        {s + "TipsPriceCoof", 2.f},
    };
    keys.insert(keys.end(), floor.begin(), floor.end());
  }
  for (int n = 0; n < 12; ++n) keys.push_back({"stage" + std::to_string(n) + "CapCoof", 1.9f});
  return keys;
}

// A payment: the amounts the game would write, as amount texts.
struct Payment {
  double money = 1234.5;
  float exp = 10;
  std::string moneyText, expText;
  // Changes both amounts, so a save has new values to write: the first call gives "1271.5" and
  // "11.5". Callers run it before they start the clock, which keeps the text formatting out of the
  // measured time.
  void Next() {
    money += 37;
    exp += 1.5f;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", money);
    moneyText = buffer;
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(exp));
    expText = buffer;
  }
};

struct Stats {
  double median, p99, max, mean;  // microseconds
};

// Takes its own copy because it sorts. The list must not be empty, or the p99 index would wrap
// below zero; main's lower limit on the saves ensures that.
Stats Summarise(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  size_t n = micros.size();
  double sum = 0;
  for (double m : micros) sum += m;
  // Nearest-rank percentile, made zero-based: 10000 samples give index 9899, with 100 slower ones
  // above it. The median below is the upper of the two middle values when the count is even.
  size_t p99 = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n))) - 1;
  return {micros[n / 2], micros[p99], micros.back(), sum / static_cast<double>(n)};
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct SqliteRun {
  std::vector<double> micros;
  int checkpoints = 0;
  intmax_t logBytes = 0;
  int failed = 0;
};

SqliteRun RunSqlite(const std::string& path, int saves) {
  SqliteRun run;
  // Atomic, so the count holds even if the store reports a checkpoint from another thread. The
  // callback keeps a reference to it, so it is declared before the store and outlives it.
  std::atomic<int> checkpoints = 0;
  platform::SqliteStoreOptions options;
  options.onCheckpointStart = [&](bool full) {
    if (!full) ++checkpoints;
  };
  auto store = platform::CreateSqliteStore(path, options);
  if (!store) std::exit(1);
  for (const Key& k : GameKeys()) {
    if (auto* i = std::get_if<int>(&k.value))
      store->SetInt(k.name, *i);
    else if (auto* f = std::get_if<float>(&k.value))
      store->SetFloat(k.name, *f);
    else
      store->SetString(k.name, std::get<std::string>(k.value));
  }
  store->OnPause();  // start from a settled file

  Payment payment;
  for (int i = 0; i < kWarmUp; ++i) {
    payment.Next();
    store->SetString("money", payment.moneyText);
    store->SetString("exp", payment.expText);
    store->Save();
  }
  // Drops the checkpoints counted while the keys were written and the warm-up ran.
  checkpoints = 0;
  run.micros.reserve(static_cast<size_t>(saves));
  for (int i = 0; i < saves; ++i) {
    payment.Next();
    auto start = Clock::now();
    store->SetString("money", payment.moneyText);
    store->SetString("exp", payment.expText);
    bool ok = store->Save();
    // The clock stops before the result is looked at. A failed save keeps its place among the
    // samples and is counted separately.
    run.micros.push_back(Since(start));
    if (!ok) ++run.failed;
  }
  run.checkpoints = checkpoints;
  // Read while the store is still open, since SQLite normally deletes the log when the last
  // connection closes. If the file is absent, the size comes back as -1, which main's division by
  // 1024 prints as 0 KiB.
  std::error_code ec;
  run.logBytes = static_cast<intmax_t>(fs::file_size(path + "-wal", ec));
  return run;
}

// One write may take only part of the bytes, so the loop goes on from where it stopped. A result
// of zero or less counts as failure, which also keeps the loop from spinning without progress.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::vector<double> RunJson(const std::string& path, int saves) {
  // Keeps the keys in insertion order; assigning to an existing key replaces its value, so the
  // file holds the full set at every save.
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const Key& k : GameKeys()) std::visit([&](const auto& v) { prefs[k.name] = v; }, k.value);
  // In the same folder as the target, because rename replaces a file in one step only within a
  // single file system.
  std::string temp = path + ".tmp";
  auto save = [&] {
    std::string bytes = prefs.dump();
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The data is synced before the rename, so the final name is not moved onto a file whose
    // contents are still unwritten.
    bool ok = fd >= 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when the write
    // or the sync failed.
    if (fd >= 0) ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    // Unlike the SQLite run, which counts its failures, this one ends the program at the first.
    if (!ok) {
      std::perror(path.c_str());
      std::exit(1);
    }
  };

  Payment payment;
  for (int i = 0; i < kWarmUp; ++i) {
    payment.Next();
    prefs["money"] = payment.moneyText;
    prefs["exp"] = payment.expText;
    save();
  }
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(saves));
  for (int i = 0; i < saves; ++i) {
    payment.Next();
    // The timed part covers the two assignments, the dump of the whole set and the file
    // replacement.
    auto start = Clock::now();
    prefs["money"] = payment.moneyText;
    prefs["exp"] = payment.expText;
    save();
    micros.push_back(Since(start));
  }
  return micros;
}

// Both forms are ten characters wide for ordinary values, to fit the table's columns: 27.34 gives
// "27.3 us" and 2500 gives "2.50 ms", padded on the left.
std::string Time(double micros) {
  char buffer[32];
  if (micros < 1000)
    std::snprintf(buffer, sizeof buffer, "%7.1f us", micros);
  else
    std::snprintf(buffer, sizeof buffer, "%7.2f ms", micros / 1000);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  int saves = 10000;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option given last, without its value, falls through to the unknown-argument error.
    if (arg == "--saves" && i + 1 < argc) {
      saves = std::atoi(argv[++i]);
    } else if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fprintf(stderr, "store_bench: unknown argument '%s' (use --saves N, --dir PATH)\n",
                   argv[i]);
      return 2;
    }
  }
  // Also catches text that is not a number, which atoi turns into 0. At exactly 100 saves, p99 is
  // the second slowest sample.
  if (saves < 100) {
    std::fprintf(stderr, "store_bench: --saves must be at least 100\n");
    return 2;
  }
  // Only a folder named here, after the process id, is removed at the end; one given with --dir
  // keeps its files.
  bool ownDir = dir.empty();
  if (ownDir)
    dir = (fs::temp_directory_path() / ("store-bench-" + std::to_string(getpid()))).string();
  fs::create_directories(dir);

  // The store is a local of RunSqlite and is gone before the JSON run starts, so the two do not
  // overlap.
  SqliteRun sqlite = RunSqlite((fs::path(dir) / "save.db").string(), saves);
  std::vector<double> json = RunJson((fs::path(dir) / "prefs.json").string(), saves);
  Stats s = Summarise(sqlite.micros);
  Stats j = Summarise(json);

  std::printf(
      "One visitor payment saved (\"money\" and \"exp\" written, then saved), %d times;\n"
      "%zu keys in the save; in %s\n\n",
      saves, GameKeys().size(), dir.c_str());
  std::printf("%-44s %10s %10s %10s %10s\n", "", "median", "p99", "max", "mean");
  std::printf("%-44s %10s %10s %10s %10s\n", "SQLite store (WAL, synchronous=NORMAL)",
              Time(s.median).c_str(), Time(s.p99).c_str(), Time(s.max).c_str(),
              Time(s.mean).c_str());
  std::printf("%-44s %10s %10s %10s %10s\n", "JSON file rewrite (temp file, fsync, rename)",
              Time(j.median).c_str(), Time(j.p99).c_str(), Time(j.max).c_str(),
              Time(j.mean).c_str());
  double ratio = j.median / s.median;
  std::printf("\nSQLite is %.0fx faster at the median.\n", ratio);
  std::printf(
      "Background checkpoints during the timed saves: %d; log at the end: %jd KiB;"
      " failed saves: %d.\n",
      sqlite.checkpoints, sqlite.logBytes / 1024, sqlite.failed);

  // The verdicts are only printed: a missed target still exits with 0. Times are compared in
  // microseconds, so 2000 is the 2 ms limit.
  auto mark = [](bool ok) { return ok ? "met" : "MISSED"; };
  std::printf(
      "\nTargets for the SQLite store: median <= 30 us %s, p99 <= 100 us %s,"
      " max <= 2 ms %s, >= 20x the file rewrite at the median %s.\n",
      mark(s.median <= 30), mark(s.p99 <= 100), mark(s.max <= 2000), mark(ratio >= 20));
  if (ownDir) fs::remove_all(dir);
  return 0;
}
