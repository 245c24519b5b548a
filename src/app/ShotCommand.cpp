#include "app/ShotCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/Paths.h"
#include "app/SaveCommand.h"
#include "backends/SoftwareRenderer.h"
#include "backends/SqliteStore.h"
#include "engine/DrawList.h"
#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "scene/FloorFraming.h"
#include "scene/GameWorld.h"
#include "scene/TapperBot.h"
#include "state/Stats.h"

namespace app {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kMaxSide = 16384;

}  // namespace

bool ParseFrameSize(std::string_view text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto side = [](std::string_view s, int& out) {
    if (s.empty() || s.size() > 5) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= kMaxSide;
  };
  int w = 0, h = 0;
  if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

int RunShot(const ShotOptions& options, std::ostream& out, std::ostream& err) {
  int width = 0, height = 0;
  if (!ParseFrameSize(options.size, width, height)) {
    err << "thermae shot: --size: '" << options.size
        << "' is not WIDTHxHEIGHT with sides from 1 to " << kMaxSide << "\n";
    return 2;
  }
  if (!(options.afterSeconds >= 0) || !std::isfinite(options.afterSeconds)) {
    err << "thermae shot: --after: give a number of seconds of at least 0\n";
    return 2;
  }
  if (options.floor >= Stats::kFloors) {
    err << "thermae shot: --floor: there is no floor " << options.floor << " (0 to "
        << Stats::kFloors - 1 << ")\n";
    return 2;
  }
  if (std::string why = WriteProblem(options.outPath); !why.empty()) {
    err << "thermae shot: cannot write '" << options.outPath << "': " << why << "\n";
    return 1;
  }
  if (!options.saveToPath.empty())
    if (std::string problem = NewSaveProblem(options.saveToPath, options.replaceSave);
        !problem.empty()) {
      err << "thermae shot: --save-to: " << problem << "\n";
      return 2;
    }

  std::unique_ptr<platform::MemoryStore> saveCopy;
  std::unique_ptr<platform::Clock> clock;
  scene::GameWorld::Options worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.framesPerSecond = kFramesPerSecond;
  worldOptions.outside = options.outside;
  // Headless runs play as if connected, whatever this machine's network: the same run everywhere.
  if (!worldOptions.outside.reachable) worldOptions.outside.reachable = true;
  if (!options.savePath.empty()) {
    std::string problem;
    saveCopy = CopyOfSave(options.savePath, problem);  // never changes the player's file
    if (!saveCopy) {
      err << "thermae shot: --save: " << problem << "\n";
      return 1;
    }
    // A real save's times are the device's: its clock, not the fixed test clock.
    clock = platform::CreateSystemClock();
    worldOptions.services.store = saveCopy.get();
    worldOptions.services.clock = clock.get();
  } else if (!options.saveToPath.empty()) {
    // The save written afterwards carries the machine's times, as if played until now.
    worldOptions.clockStart = platform::CreateSystemClock()->UtcNow() -
                              engine::TimeSpan::FromSeconds(options.afterSeconds);
  }

  std::string error;
  std::unique_ptr<platform::ImageRenderer> renderer =
      platform::CreateSoftwareRenderer(width, height, {}, &error);
  if (!renderer) {
    err << "thermae shot: " << error << "\n";
    return 1;
  }

  engine::DrawList drawList;
  {
    scene::GameWorld world(worldOptions);
    // Only the last frame is drawn: earlier ones need no draw list.
    bool capture = false;
    world.scene().SetDrawStage([&](engine::Scene& scene) {
      if (capture) drawList.Build(scene, {static_cast<float>(width), static_cast<float>(height)});
    });
    std::unique_ptr<scene::TapperBot> bot;
    if (options.bot == "tapper") bot = std::make_unique<scene::TapperBot>(world);
    const int64_t last =
        std::llround(std::max(0.0, options.afterSeconds - 1.0 / kFramesPerSecond) * 1e6);
    while (world.scene().time().timeMicros < last) {
      world.Step();
      if (bot) bot->Act();
    }
    if (options.floor >= 0 && !scene::FrameFloor(world.scene(), options.floor)) {
      err << "thermae shot: --floor: the scene has no floor " << options.floor << "\n";
      return 2;
    }
    capture = true;
    world.Step();
    world.scene().SetDrawStage(nullptr);
    renderer->Draw(drawList);
    world.Quit();
    if (!options.saveToPath.empty()) {
      std::string problem;
      if (!WriteNewSave(*world.services().store, options.saveToPath, problem)) {
        err << "thermae shot: --save-to: " << problem << "\n";
        return 1;
      }
      out << "thermae shot: wrote the save " << options.saveToPath << "\n";
    }
  }
  if (!renderer->SavePng(options.outPath, &error)) {
    err << "thermae shot: " << error << "\n";
    return 1;
  }
  out << "thermae shot: wrote " << options.outPath << " (" << width << "x" << height << ") after "
      << options.afterSeconds << " s of game time\n";
  return 0;
}

}  // namespace app
