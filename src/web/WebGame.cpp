/*
 * Runs the game inside a browser page. The constructor wires the store, clock, haptics and
 * page-backed services into a game world and hooks the building of the draw list into its draw
 * stage. The caller then drives Frame with the current time: the world advances, the draw list is
 * rebuilt along the way, and the renderer paints from it. Input, visibility and size arrive
 * between frames through their own methods, and paused_ makes Frame and the input methods do
 * nothing. Two JSON methods report state and timings to the outside.
 */
#include "web/WebGame.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "economy/GameController.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/Reachability.h"
#include "platform/SystemBrowser.h"
#include "scene/GameWorld.h"
#include "scene/TapperBot.h"
#include "state/PlayerFeedback.h"
#include "state/Stats.h"
#include "web/CanvasRenderer.h"
#include "web/PageCalls.h"
#include "web/WebHttpClient.h"
#include "web/WebStore.h"

namespace web {
namespace {

// Stands in for the elapsed time on the first frame after a resume, about 16.67 ms.
constexpr double kFirstFrameMs = 1000.0 / 60;
constexpr const char* kFontDirectory = "/fonts";
// The order follows TextLayout's style bits, bold as bit 0 and italic as bit 1; another order
// would swap the faces.
constexpr const char* kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                       "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

// The browser's flag says that a network is there, not that a given server answers.
EM_JS(int, thermae_page_online, (), { return navigator.onLine ? 1 : 0; });

// The browser's own answer to "is there a connection".
class PageReachability final : public platform::Reachability {
 public:
  bool IsReachable() const override { return thermae_page_online() != 0; }
};

// With "noopener" window.open returns null even when the tab opens, so the result cannot reveal a
// blocked pop-up, and OpenUrl does not read it.
EM_JS(int, thermae_page_open, (const char* url),
      { return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0; });

// Addresses open in a new tab of the browser the game runs in.
class PageBrowser final : public platform::SystemBrowser {
 public:
  bool OpenUrl(std::string_view url) override {
    if (!platform::IsWebAddress(url)) {
      engine::Log::Warning("browser: refused to open an address that is not http or https");
      return false;
    }
    // A string_view need not end in a zero byte, which UTF8ToString relies on, hence the copy.
    std::string address(url);
    thermae_page_open(address.c_str());
    return true;  // a blocked pop-up is the browser's to show, as a desktop opener's failure is
  }
};

// A file that is absent or unreadable leaves its slot null. The two upright faces are needed for
// drawing text, so their loss is logged; a lost oblique quietly falls back to the upright face of
// its weight. The layout object is returned in either case.
std::unique_ptr<TextLayout> LoadFonts() {
  std::array<std::unique_ptr<TrueTypeMetrics>, 4> fonts;
  for (int i = 0; i < 4; ++i) {
    std::string path = std::string(kFontDirectory) + "/" + kFontFiles[i];
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!bytes.empty()) fonts[i] = TrueTypeMetrics::Load(std::move(bytes));
    if (!fonts[i] && i < 2) engine::Log::Error("Text is not drawn: no font at '" + path + "'");
  }
  return std::make_unique<TextLayout>(std::move(fonts));
}

// Rounds to the nearest microsecond for times of zero or more: 16.6667 ms becomes 16667.
int64_t Micros(double ms) { return static_cast<int64_t>(ms * 1000 + 0.5); }

}  // namespace

WebGame::WebGame(Options options)
    : store_(WebStore::Open()),
      clock_(platform::CreateSystemClock()),
      haptics_(platform::CreateDesktopHaptics()),
      renderer_(std::make_unique<CanvasRenderer>(LoadFonts())) {
  scene::GameWorld::Options o;
  o.seed = options.seed;
  // The world gets plain pointers, so this object keeps ownership and the three services must
  // outlive world_.
  o.services.store = store_.get();
  o.services.clock = clock_.get();
  o.services.haptics = haptics_.get();
  o.outside.mode = platform::PlatformMode::Desktop;
  o.outside.backends.http = [](platform::MainThreadQueue& queue) {
    return CreateWebHttpClient(queue);
  };
  o.outside.backends.reachability = [] { return std::make_unique<PageReachability>(); };
  o.outside.backends.browser = [] { return std::make_unique<PageBrowser>(); };
  world_ = std::make_unique<scene::GameWorld>(o);
  // Runs within Advance, and the list it fills is what Frame draws afterwards. Its time goes into
  // buildMs_ so that Frame can separate it from the game's own. The callback holds this, which is
  // why the destructor removes it.
  world_->scene().SetDrawStage([this](engine::Scene& scene) {
    double start = emscripten_get_now();
    platform::Renderer::Size size = renderer_->OutputSize();
    drawList_.Build(scene, {static_cast<float>(size.width), static_cast<float>(size.height)});
    buildMs_ = emscripten_get_now() - start;
  });
}

// The scripted player refers to the world and so goes first. The draw stage is cleared after Quit,
// before the members it uses are destroyed.
WebGame::~WebGame() {
  player_.reset();
  if (world_) {
    world_->Quit();
    world_->scene().SetDrawStage(nullptr);
  }
}

// Returns false once the game is quitting, so the caller can stop asking for frames; a paused game
// returns true and leaves its timing untouched.
bool WebGame::Frame(double nowMs) {
  if (paused_) return true;
  if (world_->scene().quitting()) return false;
  // After a pause lastMs_ is as old as the pause itself; without the fixed step, ten minutes away
  // would become one ten-minute step. A clock that runs backwards counts as no time passed.
  double dtMs = resumed_ ? kFirstFrameMs : std::max(0.0, nowMs - lastMs_);
  resumed_ = false;
  lastMs_ = nowMs;
  double start = emscripten_get_now();
  buildMs_ = 0;
  world_->Advance(Micros(dtMs), Micros(dtMs));
  // The game may quit during Advance, in which case nothing is drawn.
  if (world_->scene().quitting()) return false;
  double ticked = emscripten_get_now();
  renderer_->Draw(drawList_);
  double end = emscripten_get_now();
  lastCostMs_ = end - start;
  // The first frames build the caches; the steady cost is what the figures want.
  if (++frames_ > 60) {
    // The list was built inside the measured tick, so its share comes off: 6 ms with 2 ms of
    // building counts as 4. Frame 61 is the first to be counted.
    tickSumMs_ += ticked - start - buildMs_;
    buildSumMs_ += buildMs_;
    drawSumMs_ += end - ticked;
    paintSumMs_ += renderer_->paintMs();
    emitSumMs_ += renderer_->emitMs();
    costSumMs_ += lastCostMs_;
    costMaxMs_ = std::max(costMaxMs_, lastCostMs_);
    ++costFrames_;
  }
  // The player's taps are its own, not the frame's cost; they reach the game in the next frame.
  if (player_) player_->Act();
  return true;
}

// Input that arrives during a pause is dropped rather than kept for the resume.
void WebGame::Pointer(engine::PointerEvent::Type type, float x, float y, int id) {
  if (paused_) return;
  world_->input().Queue({type, {x, y}, id});
}

void WebGame::Key(engine::Key key) {
  if (!paused_) world_->input().QueueKey(key);
}

void WebGame::SetVisible(bool visible) {
  // A repeated report of the same state ends here, so the scene hears of each change once.
  if (visible == !paused_) return;
  paused_ = !visible;
  // The pause notification saves (the store's pause listener); outside any frame, as it must be.
  world_->scene().NotifyPause(paused_);
  if (!paused_) resumed_ = true;
}

// A collapsed page can report a size of zero; at least 1 is kept for later conversions to window
// coordinates.
void WebGame::Resize(int cssWidth, int cssHeight) {
  cssWidth_ = std::max(1, cssWidth);
  cssHeight_ = std::max(1, cssHeight);
  world_->input().SetWindowSize(cssWidth_, cssHeight_);
}

// A second call keeps the player already running.
void WebGame::StartScriptedPlayer() {
  if (!player_) player_ = std::make_unique<scene::TapperBot>(*world_);
}

// Paints the last draw list again without advancing the world, so it also works while paused. With
// repaint, the renderer's pictures are dropped first.
void WebGame::Redraw(bool repaint) {
  if (repaint) renderer_->Forget();
  renderer_->Invalidate();
  renderer_->Draw(drawList_);
}

void WebGame::ForgetPictures() { renderer_->Forget(); }

bool WebGame::Painted(int id, int width, int height, int x0, int y0, int x1, int y1) {
  return renderer_->Painted(id, width, height, {x0, y0, x1, y1});
}

void WebGame::PainterLost() { renderer_->PainterLost(); }

// The means cover the frames after the first 60 and read 0 until one has been counted, which also
// avoids dividing by zero. frameMs is the latest frame, counted or not.
std::string WebGame::ProbeJson() const {
  const Stats& stats = Stats::getInstanse();
  nlohmann::json j = {
      {"frames", frames_},
      {"money", stats.money.get()},
      {"level", stats.lvl},
      {"scripted", player_ != nullptr},
      {"paused", paused_},
      {"overlay", feedback::overlayActive},
      {"saves", store_->saves()},
      {"pending", store_->HasPendingWrites()},
      {"frameMs", lastCostMs_},
      {"frameMeanMs", costFrames_ ? costSumMs_ / static_cast<double>(costFrames_) : 0.0},
      {"frameMaxMs", costMaxMs_},
      {"tickMeanMs", costFrames_ ? tickSumMs_ / static_cast<double>(costFrames_) : 0.0},
      {"buildMeanMs", costFrames_ ? buildSumMs_ / static_cast<double>(costFrames_) : 0.0},
      {"drawMeanMs", costFrames_ ? drawSumMs_ / static_cast<double>(costFrames_) : 0.0},
      {"paintMeanMs", costFrames_ ? paintSumMs_ / static_cast<double>(costFrames_) : 0.0},
      {"emitMeanMs", costFrames_ ? emitSumMs_ / static_cast<double>(costFrames_) : 0.0},
      {"commands", drawList_.commands().size()},
      {"drawn", renderer_->stats().commands},
      {"damaged", renderer_->damagedShare()},
      {"cachedBytes", renderer_->stats().cachedBytes},
      {"painted", renderer_->stats().texturesPainted},
      {"painterPaints", renderer_->painterPaints()},
      {"waiting", renderer_->waiting()},
  };
  return j.dump();
}

// Finds where to tap in the window, in CSS pixels, for the man at position 1 of stage 0's queue
// who is neither pressed nor has a target. Gives an empty object when there is none.
std::string WebGame::QueueHeadJson() const {
  GameController* gc = GameController::instance();
  engine::Camera* camera = engine::Camera::Main(world_->scene());
  // Resize stores at least 1, so a width of zero means that no size has been set yet.
  if (!gc || !camera || cssWidth_ == 0) return "{}";
  for (auto& ref : gc->stageControllers) {
    stageController* sc = ref.Get();
    if (!sc || sc->stage != 0) continue;
    for (auto& man : sc->queueList) {
      stageMan* m = man.Get();
      if (!m || m->posNum != 1 || m->isPress || m->target) continue;
      // Aims 0.6 world units above the man's origin.
      engine::Vector3 body = m->transform().position() + engine::Vector3{0, 0.6f, 0};
      engine::Vector3 v = camera->WorldToViewportPoint(body);
      // Viewport fractions are spread over a 720 by 1280 canvas before the conversion: (0.5, 0.25)
      // becomes (360, 320).
      engine::Vector2 p = engine::Canvas::CanvasToWindow(
          {v.x * 720, v.y * 1280}, {static_cast<float>(cssWidth_), static_cast<float>(cssHeight_)});
      return nlohmann::json{{"x", p.x}, {"y", p.y}}.dump();
    }
  }
  return "{}";
}

}  // namespace web
