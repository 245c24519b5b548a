// At least 100 SIGKILLs of a game that saves as it plays, at random moments; after each the save
// is reopened: the file passes SQLite's integrity check, it holds the last state the game was told
// was committed (or the one it was committing when it died), and progress never goes back.
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "app/ChildProcess.h"
#include "app/TempFolder.h"
#include "backends/SqliteStore.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "platform/MemoryStore.h"
#include "reliability/Reliability.h"
#include "reliability/SaveDigest.h"

namespace {

using reliability::FileBytes;
using reliability::Lines;

struct Told {
  std::string saved;     // the last digest acknowledged as committed ("" none)
  std::string inFlight;  // the digest being committed after it, when the kill came ("" none)
  int savedLevel = 0;
  int acknowledged = 0;  // commits acknowledged in this run
};

Told ReadTold(const std::string& text) {
  Told t;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("saving ", 0) == 0) {
      t.inFlight = line.substr(7);
    } else if (line.rfind("saved ", 0) == 0) {
      std::istringstream words(line.substr(6));
      words >> t.saved >> t.savedLevel;
      t.inFlight.clear();
      ++t.acknowledged;
    }
  }
  return t;
}

int LevelIn(const platform::MemoryStore& store) { return store.GetInt("lvl", 1); }

TEST(KillTest, AKilledGameNeverLosesWhatItSavedNorGoesBack) {
  const int kKills = reliability::kShort ? 12 : 100;
  engine::LogCapture quiet;
  app::TempFolder folder("thermae-kill");
  const std::string save = folder.path() + "/save.db";
  std::mt19937 random(20240501);
  // Mostly while it plays, sometimes while it starts up.
  std::uniform_int_distribution<int> delayMs(reliability::kShort ? 100 : 15,
                                             reliability::kShort ? 1500 : 600);
  const int64_t start =
      engine::DateTime::Create(2030, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc)->UtcTicks();

  std::string lastDigest = "";  // of the file before the run
  int lastLevel = 1;
  int kills = 0, acknowledged = 0, inFlightCommitted = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::string out = folder.path() + "/run.out";
    app::ChildProcess child;
    std::string error;
    int64_t clockStart = start + int64_t{run} * 2 * 60 * engine::TimeSpan::kTicksPerSecond;
    ASSERT_TRUE(child.Start(SAVING_PLAYER,
                            {save, std::to_string(run + 1), std::to_string(clockStart)}, out,
                            folder.path() + "/run.err", error))
        << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child.pid(), SIGKILL);
    int status = child.Wait();
    ASSERT_EQ(status, 128 + SIGKILL)
        << "the game ended by itself: " << FileBytes(folder.path() + "/run.err");
    ++kills;

    Told told = ReadTold(FileBytes(out));
    acknowledged += told.acknowledged;
    ASSERT_EQ(platform::SqliteStore::Check(save), "") << "the save is damaged after kill " << run;
    std::string problem;
    auto copy = platform::SqliteStore::ReadCopy(save, &problem);
    ASSERT_NE(copy, nullptr) << problem;
    std::string found = reliability::Digest(copy->Entries());
    std::string want = told.saved.empty() ? lastDigest : told.saved;
    bool asAcknowledged = found == want || (want.empty() && copy->Entries().empty());
    bool asInFlight = !told.inFlight.empty() && found == told.inFlight;
    EXPECT_TRUE(asAcknowledged || asInFlight)
        << "the file holds neither the acknowledged state nor the one being committed";
    if (asInFlight && !asAcknowledged) ++inFlightCommitted;
    int level = LevelIn(*copy);
    EXPECT_GE(level, lastLevel) << "progress went back";
    EXPECT_GE(level, told.savedLevel);
    lastLevel = level;
    lastDigest = found;
  }
  EXPECT_GT(acknowledged, kKills) << "the game hardly saved: the test tested little";
  std::cout << "reliability: kills " << kills << ", acknowledged commits " << acknowledged
            << ", kills during a commit that landed " << inFlightCommitted << ", level reached "
            << lastLevel << ", every reopened save sound\n";
}

}  // namespace
