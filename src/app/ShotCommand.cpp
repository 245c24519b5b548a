/*
 * Plays the game without a display up to a chosen moment and turns that frame into a PNG. RunShot
 * checks the options and output paths first, so that a bad one ends the command before any game
 * time is spent, then sets up the services, the renderer and the world. The world steps frame by
 * frame, with taps from the bot or on the debug window, and only the last step fills the draw list
 * that the renderer paints. After the game has quit, the save is written if asked for, then the
 * picture.
 */
#include "app/ShotCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/Paths.h"
#include "app/SaveCommand.h"
#include "backends/SoftwareRenderer.h"
#include "backends/SqliteStore.h"
#include "engine/Canvas.h"
#include "engine/DateTime.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/RectTransform.h"
#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "scene/FloorFraming.h"
#include "scene/GameWorld.h"
#include "scene/TapperBot.h"
#include "state/Stats.h"

namespace app {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kMaxSide = kMaxShotSide;

// The debug window's tab buttons, by the names --debug-window takes.
constexpr std::pair<std::string_view, const char*> kDebugTabs[] = {
    {"info", "GN_Tab_1"}, {"ads", "GN_Tab_2"}, {"analytics", "GN_Tab_3"}, {"remote", "GN_Tab_4"}};

const char* DebugTabButton(std::string_view tab) {
  for (const auto& [name, button] : kDebugTabs)
    if (name == tab) return button;
  return nullptr;
}

// Queues a finger's tap on the middle of a UI object, in the units of its own canvas.
bool TapObject(scene::GameWorld& world, const char* name) {
  engine::GameObject* o = world.scene().Find(name);
  if (!o || !o->rectTransform()) return false;
  engine::Rect r = o->rectTransform()->CanvasRect();
  engine::Vector2 ref = engine::Canvas::kReferenceResolution;
  // The walk goes on to the root, so the outermost canvas decides the units. If its reference
  // width is half the input's, a centre at x = 100 becomes a tap at x = 200; an object under no
  // canvas keeps its own numbers.
  for (const engine::GameObject* p = o; p; p = p->parent())
    if (const auto* canvas = p->GetComponent<engine::Canvas>()) ref = canvas->referenceResolution();
  world.input().TapCanvas({(r.x + r.width / 2) * engine::Canvas::kReferenceResolution.x / ref.x,
                           (r.y + r.height / 2) * engine::Canvas::kReferenceResolution.y / ref.y});
  return true;
}

}  // namespace

bool ParseFrameSize(std::string_view text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto side = [](std::string_view s, int& out) {
    // Five characters at most keep the number within an int. A second x is refused because parsing
    // must reach the end: in 10x20x30 the height text is 20x30, and the number stops after 20.
    if (s.empty() || s.size() > 5) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= kMaxSide;
  };
  int w = 0, h = 0;
  if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
  // Set only once both sides are good, so a refused text leaves the caller's values alone.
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
  // Negated so that NaN, for which >= is false, is refused along with the negative numbers.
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

  const char* debugTab = nullptr;
  // The name is looked up inside the test. An empty option leaves debugTab null, which later means
  // that no debug window is opened.
  if (!options.debugWindow.empty() && !(debugTab = DebugTabButton(options.debugWindow))) {
    err << "thermae shot: --debug-window: '" << options.debugWindow
        << "' is not info, ads, analytics or remote\n";
    return 2;
  }

  // The world is handed bare pointers to these two, so they are declared outside its block and
  // outlive it.
  std::unique_ptr<platform::MemoryStore> saveCopy;
  std::unique_ptr<platform::Clock> clock;
  scene::GameWorld::Options worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.framesPerSecond = kFramesPerSecond;
  worldOptions.outside = options.outside;
  // Headless runs play as if connected, whatever this machine's network: the same run everywhere.
  if (!worldOptions.outside.reachable) worldOptions.outside.reachable = true;
  worldOptions.localTimeServer = engine::TimeSpan::FromHours(options.clockOffsetHours);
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
  if (debugTab) {
    if (!saveCopy) saveCopy = platform::CreateMemoryStore();
    saveCopy->SetInt("Veltrix_isDebug", 1);  // the SDK's debug mode, in this copy only
    worldOptions.services.store = saveCopy.get();
  }

  std::string error;
  // Declared before the renderer, which gets only a bare pointer to it, so that it is destroyed
  // later.
  std::unique_ptr<art::PictureCache> pictures = OpenPictureCache(
      [&err](const std::string& line) { err << "thermae shot: " << line << "\n"; });
  platform::RenderOptions renderOptions;
  renderOptions.pictures = pictures.get();
  std::unique_ptr<platform::ImageRenderer> renderer =
      platform::CreateSoftwareRenderer(width, height, renderOptions, &error);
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
    constexpr double kFrame = 1.0 / kFramesPerSecond;
    std::unique_ptr<scene::TapperBot> bot;
    if (options.bot == "tapper") bot = std::make_unique<scene::TapperBot>(world);
    // Runs to `seconds` of game time with the player, if any, tapping after each frame.
    auto runTo = [&](double seconds) {
      // Times before the start become 0 and run no frames. The loop ends at the first frame at or
      // past the target.
      const int64_t until = std::llround(std::max(0.0, seconds) * 1e6);
      while (world.scene().time().timeMicros < until) {
        world.Step();
        if (bot) bot->Act();
      }
    };
    if (debugTab) {
      // Opened a second before the frame, so that the information tab has refreshed once since
      // (the installation token has arrived); the tab is chosen in the frame before.
      constexpr double kOpenBefore = 1.2;
      // With afterSeconds at 5, the window's button is tapped at about 3.8 s and the tab at about
      // 4.967 s; the extra Step lets the game take in the second tap, and the drawn frame lands at
      // about 5 s.
      runTo(options.afterSeconds - kOpenBefore);
      bool found = TapObject(world, "GN_Open-Close");
      runTo(options.afterSeconds - 2 * kFrame);
      found = found && TapObject(world, debugTab);
      world.Step();
      if (!found) {
        err << "thermae shot: --debug-window: the SDK's debug window did not open\n";
        world.Quit();
        return 1;
      }
    } else {
      // Stops one frame short, because the step that is drawn is still to come: for 2 s this run
      // ends near 1.983 s.
      runTo(options.afterSeconds - kFrame);
    }
    // Framed after the run, so that the earlier frames were played with the game's own camera.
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
      // The store is reached through the world, so this has to stay inside the block; it follows
      // Quit so that the file holds the state the game left behind.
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
