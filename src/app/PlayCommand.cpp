#include "app/PlayCommand.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Paths.h"
#include "app/SessionRecorder.h"
#include "app/Sim.h"
#include "app/SoundsOnFirstPlay.h"
#include "backends/SdlAudio.h"
#include "backends/SdlWindowRenderer.h"
#include "backends/SqliteStore.h"
#include "engine/DateTime.h"
#include "engine/DrawList.h"
#include "engine/InputSystem.h"
#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/SoundOutput.h"
#include "scene/GameWorld.h"
#include "sound/SoundId.h"

namespace app {
namespace {

constexpr double kHeadlessSeconds = 10;

// The window's big short-lived buffers (the sounds as rendered, pictures painted before upload)
// are handed back to the system when freed. Left to itself the allocator raises the size it maps
// separately to the biggest such buffer freed so far, after which the next ones come from the heap
// and leave holes in it that stay resident.
void KeepBigBuffersMapped() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int RunHeadless(const PlayOptions& options, std::ostream& out) {
  SimOptions sim{kHeadlessSeconds, options.seed, 60};
  sim.outside = options.outside;  // a simulated phone and its files, as asked
  sim.clockOffsetHours = options.clockOffsetHours;
  RunSim(sim, out);
  return 0;
}

int64_t MicrosBetween(Uint64 from, Uint64 to) {
  Uint64 freq = SDL_GetPerformanceFrequency();
  return static_cast<int64_t>((to - from) * 1000000 / (freq ? freq : 1));
}

// Whether the environment names a display, or an SDL video driver to try (dummy, offscreen).
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// What a recording starts from: the session's options, the window and the whole save.
ReplaySettings RecordedStart(const PlayOptions& options, const platform::KeyValueStore& store,
                             int width, int height) {
  ReplaySettings s;
  s.seed = options.seed;
  switch (options.outside.mode) {
    case platform::PlatformMode::AndroidSim:
      s.platform = "android-sim";
      break;
    case platform::PlatformMode::IosSim:
      s.platform = "ios-sim";
      break;
    default:
      s.platform = "desktop";
  }
  if (!options.outside.remoteConfigFile.empty()) {
    std::ifstream in(options.outside.remoteConfigFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    s.remoteConfig = text.str();
  }
  if (const char* ads = std::getenv("THERMAE_SIM_ADS")) s.simulatedAds = ads;
  s.windowWidth = std::max(1, width);
  s.windowHeight = std::max(1, height);
  s.save = store.Entries();
  return s;
}

}  // namespace

WindowEvents::WindowEvents(scene::GameWorld& world, uint32_t windowId, int width, int height)
    : world_(world), windowId_(windowId), width_(width), height_(height) {
  world_.input().SetWindowSize(width, height);
}

void WindowEvents::Pause(bool pause) {
  if (pause == paused_) return;
  paused_ = pause;
  if (recorder_) recorder_->Pause(pause);
  world_.scene().NotifyPause(pause);
}

void WindowEvents::Pointer(engine::PointerEvent::Type type, float x, float y, int id) {
  engine::PointerEvent event{type, {x, y}, id};
  if (recorder_) recorder_->Pointer(event);
  world_.input().Queue(event);
}

void WindowEvents::Key(engine::Key key) {
  if (recorder_) recorder_->Key(key);
  world_.input().QueueKey(key);
}

void WindowEvents::Handle(const SDL_Event& e) {
  using Type = engine::PointerEvent::Type;
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Pause(false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId_) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          running_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Pause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          Pause(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          width_ = e.window.data1;
          height_ = e.window.data2;
          if (recorder_) recorder_->Window(width_, height_);
          world_.input().SetWindowSize(width_, height_);
          break;
        default:
          break;
      }
      break;
    // The mouse is pointer 0; touches synthesised as mouse events come again as fingers.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up, static_cast<float>(e.button.x),
              static_cast<float>(e.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      Pointer(Type::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 0);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Type type = e.type == SDL_FINGERDOWN ? Type::Down
                  : e.type == SDL_FINGERUP ? Type::Up
                                           : Type::Move;
      Pointer(type, e.tfinger.x * static_cast<float>(width_),
              e.tfinger.y * static_cast<float>(height_),
              1 + static_cast<int>(e.tfinger.fingerId & 0xffff));
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        Key(engine::Key::Back);
      else if (e.key.keysym.sym == SDLK_F1)
        Key(engine::Key::DeveloperOpen);
      break;
    default:
      break;
  }
}

int RunPlay(const PlayOptions& options, std::ostream& out) {
  const Uint64 started = SDL_GetPerformanceCounter();
  if (!HasDisplay()) {
    out << "thermae play: no display found; running the headless simulation instead\n";
    if (!options.recordPath.empty())
      out << "thermae play: --record records the window only; nothing was recorded\n";
    return RunHeadless(options, out);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    out << "thermae play: the display did not open (" << SDL_GetError()
        << "); running the headless simulation instead\n";
    return RunHeadless(options, out);
  }
  std::string error;
  // Pictures painted by earlier runs are read instead of painted again (the first frame sooner,
  // and no hitch when a picture dropped from the texture cache comes back).
  std::unique_ptr<art::PictureCache> pictures = OpenPictureCache(
      [&out](const std::string& line) { out << "thermae play: " << line << "\n"; });
  platform::WindowOptions windowOptions;
  windowOptions.render.pictures = pictures.get();
  std::unique_ptr<platform::Renderer> renderer =
      platform::CreateWindowRenderer(windowOptions, &error);
  if (!renderer) {
    out << "thermae play: " << error << "; running the headless simulation instead\n";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return RunHeadless(options, out);
  }
  KeepBigBuffersMapped();
  SDL_Window* window = SDL_GetWindowFromID(renderer->windowId());
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0 && info.name)
    out << "thermae play: drawing with SDL's " << info.name << " renderer\n";

  // The services outlive the world that uses them. A save that cannot be opened is logged and
  // played in memory.
  platform::SaveStore save = platform::CreateSaveStore(options.savePath);
  std::unique_ptr<platform::Clock> systemClock = platform::CreateSystemClock();
  if (options.clockOffsetHours != 0)
    systemClock = platform::CreateShiftedClock(
        std::move(systemClock), engine::TimeSpan::FromHours(options.clockOffsetHours));
  platform::Clock* clock = systemClock.get();
  platform::OutsideServiceOptions outside = options.outside;
  std::unique_ptr<SessionRecorder> recorder;
  if (!options.recordPath.empty()) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    std::string problem;
    // The recorder reads the device's clock (shifted as asked) and hands the game its readings.
    recorder = SessionRecorder::Open(options.recordPath,
                                     RecordedStart(options, *save.store, width, height),
                                     std::move(systemClock), problem);
    if (!recorder) {
      out << "thermae play: " << problem << "; playing without recording\n";
      systemClock = platform::CreateSystemClock();
      if (options.clockOffsetHours != 0)
        systemClock = platform::CreateShiftedClock(
            std::move(systemClock), engine::TimeSpan::FromHours(options.clockOffsetHours));
      clock = systemClock.get();
    } else {
      clock = &recorder->clock();
      outside.backends = recorder->Wrap(outside.backends);
    }
  }
  std::unique_ptr<platform::Haptics> haptics = platform::CreateDesktopHaptics();
  // Each sound is rendered when the game first plays it; no device: silence.
  auto sound = std::make_unique<SoundsOnFirstPlay>(platform::CreateSdlAudio());
  {
    scene::GameWorld::Options worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.services.store = save.store.get();
    worldOptions.services.clock = clock;
    worldOptions.services.haptics = haptics.get();
    worldOptions.services.sound = sound.get();
    worldOptions.services.timeServer = options.timeServer;
    worldOptions.outside = outside;
    if (recorder && !outside.reachable)
      worldOptions.services.outside.reachability = &recorder->reachability();
    scene::GameWorld world(worldOptions);

    engine::DrawList drawList;
    platform::Renderer::Size pixels = renderer->OutputSize();
    world.scene().SetDrawStage([&](engine::Scene& scene) {
      drawList.Build(scene, {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    });

    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    WindowEvents events(world, renderer->windowId(), width, height);
    events.Record(recorder.get());

    // Vsync paces the loop where the driver has it; where it has not, wait out the display's
    // refresh period so the game does not spin.
    SDL_DisplayMode mode{};
    int refresh = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0
                      ? mode.refresh_rate
                      : 60;
    const int64_t periodMicros = 1000000 / refresh;

    int64_t frames = 0;
    // A run of a set number of frames reports what each frame's work took (the game's step and
    // its drawing, without the wait for the display) and when the first frame was shown.
    std::vector<int64_t> work;
    int64_t firstFrameMicros = -1;
    if (options.frames > 0)
      work.reserve(static_cast<size_t>(std::min<int64_t>(options.frames, 1 << 20)));
    Uint64 last = SDL_GetPerformanceCounter();
    while (events.running() && !world.scene().quitting()) {
      if (options.eachTurn) options.eachTurn(frames);
      if (recorder) recorder->Sample();
      SDL_Event event;
      if (events.paused()) {
        // Asleep until something happens; the time away is not one long frame.
        if (SDL_WaitEventTimeout(&event, 100)) events.Handle(event);
        last = SDL_GetPerformanceCounter();
      }
      while (events.running() && SDL_PollEvent(&event)) events.Handle(event);
      if (!events.running()) break;
      if (events.paused()) continue;

      Uint64 now = SDL_GetPerformanceCounter();
      int64_t frameMicros = MicrosBetween(last, now);
      last = now;
      pixels = renderer->OutputSize();
      world.Advance(frameMicros, frameMicros);
      if (recorder) recorder->Frame(frameMicros, frameMicros);
      if (world.scene().quitting()) break;
      renderer->Draw(drawList);
      int64_t spent = MicrosBetween(now, SDL_GetPerformanceCounter());
      if (firstFrameMicros < 0)
        firstFrameMicros = MicrosBetween(started, SDL_GetPerformanceCounter());
      if (options.frames > 0 && work.size() < work.capacity()) work.push_back(spent);

      if (options.frames > 0 && ++frames >= options.frames) break;
      if (spent + 500 < periodMicros) SDL_Delay(static_cast<Uint32>((periodMicros - spent) / 1000));
    }
    world.Quit();
    world.scene().SetDrawStage(nullptr);
    if (recorder) {
      std::string problem;
      if (recorder->Finish(save.store->Entries(), problem))
        out << "thermae play: recorded " << options.recordPath << "\n";
      else
        out << "thermae play: " << problem << "\n";
    }
    if (!work.empty()) {
      std::vector<int64_t> sorted = work;
      std::sort(sorted.begin(), sorted.end());
      auto ms = [](int64_t micros) { return static_cast<double>(micros) / 1000; };
      out << "thermae play: " << work.size() << " frames; work per frame " << std::fixed
          << std::setprecision(2) << ms(sorted[sorted.size() / 2]) << " ms median, "
          << ms(sorted[sorted.size() * 95 / 100])
          << " ms at the 95th percentile; first frame shown " << ms(firstFrameMicros)
          << " ms after start\n";
      out.unsetf(std::ios::fixed);
      platform::Renderer::Stats st = renderer->stats();
      auto mb = [](size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
      out << "thermae play: last frame " << st.commands << " commands over " << std::setprecision(3)
          << st.pixels / std::max(1, pixels.width * pixels.height)
          << " times the window's pixels in " << st.drawCalls << " draw calls; textures "
          << std::fixed << std::setprecision(1) << mb(st.textureBytes) << " MB in " << st.atlasPages
          << " atlas pages, " << mb(st.cachedBytes) << " MB of pictures kept\n";
      out.unsetf(std::ios::fixed);
      out << std::setprecision(6);
    }
  }
  out << "thermae play: sounds rendered in " << static_cast<int>(sound->renderMillis() + 0.5)
      << " ms, " << sound->rendered() << " of " << sound::kSoundCount
      << " (each when first played)\n";
  renderer.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

}  // namespace app
