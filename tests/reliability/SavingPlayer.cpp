// A headless game that saves into a real save file as it plays, for the kill test: the greedy
// player on the game world, the save store the window uses, and one line on standard output
// before every commit ("saving DIGEST") and after it ("saved DIGEST LEVEL"), written with one
// system call each so that a kill leaves whole lines. It plays until it is killed (or until its
// parent is gone, or an hour of game time has passed).
//
//   saving_player SAVE_PATH SEED CLOCK_START_TICKS
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "backends/SqliteStore.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "platform/Clock.h"
#include "reliability/SaveDigest.h"
#include "scene/GameWorld.h"
#include "scene/GreedyBot.h"
#include "state/Stats.h"

namespace {

using Entry = platform::KeyValueStore::Entry;

void Say(const std::string& line) {
  std::string text = line + "\n";
  ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
  (void)ignored;
}

// The real store, telling the parent what it commits.
class AcknowledgingStore final : public platform::KeyValueStore {
 public:
  explicit AcknowledgingStore(platform::KeyValueStore& inner) : inner_(inner) {}

  int GetInt(std::string_view k, int d) const override { return inner_.GetInt(k, d); }
  float GetFloat(std::string_view k, float d) const override { return inner_.GetFloat(k, d); }
  std::string GetString(std::string_view k, std::string_view d) const override {
    return inner_.GetString(k, d);
  }
  bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
  void SetInt(std::string_view k, int v) override { inner_.SetInt(k, v); }
  void SetFloat(std::string_view k, float v) override { inner_.SetFloat(k, v); }
  void SetString(std::string_view k, std::string_view v) override { inner_.SetString(k, v); }
  bool HasPendingWrites() const override { return inner_.HasPendingWrites(); }
  std::vector<Entry> Entries() const override { return inner_.Entries(); }

  bool Save() override {
    if (!inner_.HasPendingWrites()) return inner_.Save();
    std::string digest = reliability::Digest(inner_.Entries());
    Say("saving " + digest);
    bool ok = inner_.Save();
    if (ok) Say("saved " + digest + " " + std::to_string(Stats::getInstanse().lvl));
    return ok;
  }
  void OnPause() override {
    Save();
    inner_.OnPause();
  }
  void OnQuit() override {
    Save();
    inner_.OnQuit();
  }

 private:
  platform::KeyValueStore& inner_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    Say("usage: saving_player SAVE_PATH SEED CLOCK_START_TICKS");
    return 2;
  }
  engine::Log::SetStderrMinimumLevel(engine::LogLevel::Warning);
  const pid_t parent = ::getppid();
  std::string error;
  auto file = platform::CreateSqliteStore(argv[1], {}, &error);
  if (!file) {
    Say("error " + error);
    return 1;
  }
  AcknowledgingStore store(*file);
  platform::ManualClock clock(engine::DateTime::FromUtcTicks(std::atoll(argv[3])));
  scene::GameWorld::Options options;
  options.seed = std::strtoull(argv[2], nullptr, 10);
  options.services.store = &store;
  options.clock = &clock;
  options.outside.reachable = true;
  options.localTimeServer = engine::TimeSpan::Zero();
  scene::GameWorld world(options);
  scene::GreedyBot bot(world);
  Say("started");
  for (int64_t frame = 0; frame < 60 * 3600; ++frame) {
    world.Step();
    bot.Act();
    if (frame % 600 == 0 && ::getppid() != parent) break;
  }
  world.Quit();
  return 0;
}
