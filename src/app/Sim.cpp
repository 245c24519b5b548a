#include "app/Sim.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <sstream>

#include "app/SaveCommand.h"
#include "economy/GameController.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/MemoryStore.h"
#include "platform/SoundOutput.h"
#include "scene/GameWorld.h"
#include "scene/GreedyBot.h"
#include "scene/ProgressFigures.h"
#include "scene/RewardsPlayer.h"
#include "scene/TapperBot.h"
#include "state/AmountText.h"
#include "state/Stats.h"

namespace app {
namespace {

// Counts fixed steps as the scene runs them, so that the report shows what the frame loop did.
class StepCounter : public engine::Component {
 public:
  void FixedUpdate() override { ++steps; }
  int64_t steps = 0;
};

SimRow Snapshot(double gameSeconds) {
  const Stats& s = Stats::getInstanse();
  SimRow row;
  row.gameSeconds = gameSeconds;
  row.level = s.lvl;
  row.money = s.money;
  if (GameController* gc = GameController::instance()) row.income = gc->profitInSec;
  for (const auto& f : s.stages) row.floorsOpen += f.PlacesOpened > 0 ? 1 : 0;
  scene::ProgressFigures p = scene::ReadProgressFigures();
  row.upgrades = p.upgrades;
  row.bank0 = p.bank0;
  row.bank1 = p.bank1;
  row.offline = p.offline;
  scene::RewardTotals rewards = scene::CurrentRewardTotals();
  row.bonusSeconds = rewards.bonusSeconds;
  row.rewardIncome = rewards.rewardIncome;
  return row;
}

std::unique_ptr<scene::ScriptedPlayer> MakeBot(const std::string& name, scene::GameWorld& world,
                                               scene::AdsPolicy ads) {
  if (name == "tapper") return std::make_unique<scene::TapperBot>(world, ads);
  if (name == "greedy") return std::make_unique<scene::GreedyBot>(world, ads);
  return nullptr;  // idle: taps nothing
}

std::string Clock(double seconds) {
  int64_t t = static_cast<int64_t>(std::llround(seconds));
  std::ostringstream o;
  o << t / 3600 << ":" << std::setw(2) << std::setfill('0') << (t / 60) % 60 << ":" << std::setw(2)
    << std::setfill('0') << t % 60;
  return o.str();
}

void PrintRow(std::ostream& out, const SimRow& r) {
  out << std::left << std::setw(9) << Clock(r.gameSeconds) << " level " << std::setw(4) << r.level
      << " money " << std::setw(18) << r.money << " income " << std::setw(10)
      << engine::FormatGeneral(r.income) << " floors " << std::setw(3) << r.floorsOpen
      << " upgrades " << std::setw(4) << r.upgrades << " banks " << engine::FormatGeneral(r.bank0)
      << "/" << engine::FormatGeneral(r.bank1) << " offline " << engine::FormatGeneral(r.offline)
      << " bonus " << Clock(r.bonusSeconds) << " rewards " << engine::FormatGeneral(r.rewardIncome)
      << "\n";
}

}  // namespace

SimResult RunSim(const SimOptions& options, std::ostream& out) {
  return RunSim(options, out, std::cerr);
}

SimResult RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
  SimResult result;
  // The report file is opened first, so that a path that cannot be written costs no run.
  std::ofstream csv;
  if (!options.reportPath.empty()) {
    csv.open(options.reportPath, std::ios::trunc);
    if (!csv) {
      err << "thermae sim: cannot write the report '" << options.reportPath << "'\n";
      result.reportWritten = false;
      return result;
    }
  }
  if (!options.saveToPath.empty())
    if (std::string problem = NewSaveProblem(options.saveToPath, options.replaceSave);
        !problem.empty()) {
      err << "thermae sim: --save-to: " << problem << "\n";
      result.saveWritten = false;
      return result;
    }
  scene::GameWorld::Options worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.framesPerSecond = options.framesPerSecond;
  worldOptions.outside = options.outside;
  // Headless runs play as if connected, whatever this machine's network: the same run everywhere.
  if (!worldOptions.outside.reachable) worldOptions.outside.reachable = true;
  // Their network time is the run's own clock, moved by the device clock's offset.
  worldOptions.localTimeServer = engine::TimeSpan::FromHours(options.clockOffsetHours);
  // The save and the clock outlive the game, so that a second start finds them as a return would.
  std::unique_ptr<platform::MemoryStore> store;
  if (!options.savePath.empty()) {
    std::string problem;
    store = CopyOfSave(options.savePath, problem);
    if (!store) {
      err << "thermae sim: --save: " << problem << "\n";
      result.saveRead = false;
      return result;
    }
  } else {
    store = platform::CreateMemoryStore();
  }
  worldOptions.services.store = store.get();
  // Nothing listens to a headless run's sounds: a silent output keeps no record of them, which
  // over hours of play would be megabytes.
  std::unique_ptr<platform::SoundOutput> silence = platform::CreateSilentOutput();
  worldOptions.services.sound = silence.get();
  // Nor to its haptic taps: they are counted, not kept one by one.
  platform::CountingHaptics haptics;
  worldOptions.services.haptics = &haptics;
  // With --save-to the run ends now, so that the times the saved game holds are the machine's.
  auto clock =
      options.saveToPath.empty()
          ? std::make_unique<platform::ManualClock>()
          : std::make_unique<platform::ManualClock>(platform::CreateSystemClock()->UtcNow() -
                                                    engine::TimeSpan::FromSeconds(options.seconds));
  worldOptions.clock = clock.get();
  scene::AdsPolicy ads = scene::ParseAdsPolicy(options.ads).value_or(scene::AdsPolicy::Never);

  {
    scene::GameWorld world(worldOptions);
    engine::Scene& scene = world.scene();
    auto& counter = scene.CreateObject("SimCounter").AddComponent<StepCounter>();
    std::unique_ptr<scene::ScriptedPlayer> bot = MakeBot(options.bot, world, ads);

    // Saturating: a length past the microsecond clock's range runs to its end, never to nothing.
    const int64_t end = engine::TruncateToInt64(std::round(options.seconds * 1e6));
    const int64_t every = engine::TruncateToInt64(std::round(options.reportEverySeconds * 1e6));
    int64_t nextRow = every > 0 ? every : INT64_MAX;
    while (scene.time().timeMicros < end) {
      world.Step();
      if (bot && bot->Act()) ++result.taps;
      int64_t now = scene.time().timeMicros;
      if (now >= nextRow) {
        result.rows.push_back(Snapshot(static_cast<double>(now) / 1e6));
        PrintRow(out, result.rows.back());
        // As it happens, into a file or a pipe too: a long run is watched row by row.
        out.flush();
        nextRow += every;
      }
    }
    result.frames = scene.time().frameCount;
    result.fixedSteps = counter.steps;
    result.gameSeconds = static_cast<double>(scene.time().timeMicros) / 1e6;
    out << "frames: " << result.frames << ", fixed steps: " << result.fixedSteps
        << ", game time: " << result.gameSeconds << " s\n";
    world.Quit();
  }

  if (options.awayHours > 0) {
    clock->Advance(engine::TimeSpan::FromHours(options.awayHours));
    scene::GameWorld world(worldOptions);
    std::unique_ptr<scene::ScriptedPlayer> bot = MakeBot(options.bot, world, ads);
    const int64_t end = std::llround(SimOptions::kAwaySeconds * 1e6);
    while (world.scene().time().timeMicros < end) {
      world.Step();
      if (bot && bot->Act()) ++result.taps;
    }
    double back = static_cast<double>(world.scene().time().timeMicros) / 1e6;
    result.rows.push_back(Snapshot(result.gameSeconds + options.awayHours * 3600 + back));
    out << "back after " << engine::FormatGeneral(options.awayHours) << " h away:\n";
    PrintRow(out, result.rows.back());
    world.Quit();
  }
  if (!options.saveToPath.empty()) {
    std::string problem;
    if (WriteNewSave(*store, options.saveToPath, problem)) {
      out << "thermae sim: wrote the save " << options.saveToPath << "\n";
    } else {
      err << "thermae sim: --save-to: " << problem << "\n";
      result.saveWritten = false;
    }
  }

  if (csv.is_open()) {
    csv << "seconds,level,money,income,floors,upgrades,bank0,bank1,offline,bonusActive,"
           "rewardIncome\n";
    for (const SimRow& r : result.rows)
      csv << engine::FormatGeneral(r.gameSeconds) << "," << r.level << "," << r.money << ","
          << engine::FormatGeneral(r.income) << "," << r.floorsOpen << "," << r.upgrades << ","
          << amount::Format(r.bank0) << "," << amount::Format(r.bank1) << ","
          << amount::Format(r.offline) << "," << engine::FormatGeneral(r.bonusSeconds) << ","
          << engine::FormatGeneral(r.rewardIncome) << "\n";
    csv.close();
    if (!csv) {
      err << "thermae sim: cannot write the report '" << options.reportPath << "'\n";
      result.reportWritten = false;
    }
  }
  return result;
}

}  // namespace app
