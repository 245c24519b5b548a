// Writes the late-game save the benchmarks play from: level 90 with all twelve floors open over
// both houses. The ten older floors have every place open, their capacity bought out and an
// employee (tips level 5); the two newest are half built, with three places each and no employee,
// so the quick player still has queues to send. The file is written through the game's own
// SQLite store, key by key, as the game would have saved it.
//
//   build/bench/twelve_floors_save [PATH]     (default: bench/saves/twelve-floors.db)
//
// The shipped file is the output of this program; run it again after a change to the save's
// keys and commit the new file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "backends/SqliteStore.h"
#include "floors/FloorTraits.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"

namespace {

constexpr int kLevel = 90;
constexpr int kNewestFloors = 2;

void WriteFloor(platform::KeyValueStore& store, int n) {
  const int places = FloorTraits::Of(n).Places();
  const bool built = n < Stats::kFloors - kNewestFloors;
  const int open = built ? places : 3;
  store.SetInt(statkeys::PlacesOpened(n), open);
  store.SetInt(statkeys::PlacesCanBeOpened(n), built ? places : open + 1);
  store.SetInt(statkeys::Capacity(n), open);
  store.SetInt(statkeys::CapacityLvl(n), open);
  store.SetInt(statkeys::UpgradeLvl(n), built ? 20 : 3);
  store.SetFloat(statkeys::FeePercent(n), built ? 950.0f : 100.0f);
  store.SetInt(statkeys::TipsLvl(n), built ? 5 : 1);
  store.SetFloat(statkeys::TipsPercent(n), built ? 20.0f : 0.0f);
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "bench/saves/twelve-floors.db";
  if (argc > 2) {
    std::fprintf(stderr, "twelve_floors_save: give at most one path\n");
    return 2;
  }
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
  std::string error;
  auto store = platform::CreateSqliteStore(path, {}, &error);
  if (!store) {
    std::fprintf(stderr, "twelve_floors_save: %s\n", error.c_str());
    return 1;
  }
  store->SetInt("firstLaunch", 0);
  store->SetInt("lvl", kLevel);
  store->SetString("exp", "0");
  // Far enough away that the hour's play opens the level-up panel a few times, not every minute.
  store->SetString("expToLvl", "20000000");
  store->SetString("levelReward", "2500000");
  store->SetString("money", "150000000000");
  store->SetInt("lastOpenStage", Stats::kFloors - 1);
  store->SetInt("spaEntryFeeLvl", 12);
  store->SetFloat("spaEntryFeePercent", 550.0f);
  store->SetInt("spaTipsLvl", 8);
  store->SetFloat("spaTipsPercent", 105.0f);
  for (int n = 0; n < Stats::kFloors; ++n) WriteFloor(*store, n);
  if (!store->Save()) {
    std::fprintf(stderr, "twelve_floors_save: could not write %s\n", path.c_str());
    return 1;
  }
  store->OnQuit();
  store.reset();
  std::printf("twelve_floors_save: wrote %s\n", path.c_str());
  return 0;
}
