#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/InputSystem.h"

namespace platform {
class Clock;
class Haptics;
}  // namespace platform

namespace scene {
class GameWorld;
class ScriptedPlayer;
}  // namespace scene

namespace web {

class CanvasRenderer;
class WebStore;

// The game in the page: owns the save in local storage, the system clock, the haptics (none in
// the browser), the game world with the desktop's outside services (test ads on the canvas, the
// remote defaults) and fetch for web requests, and the canvas renderer. The page's animation
// frames call Frame, which advances the world by the measured time (the first frame by one 60th
// of a second, as `thermae shot` steps) and draws it; the page's events arrive through the
// exported thermae_web_* calls. Hidden (tab switched, phone locked, page left) the game gets the
// pause notification, which saves, and stops ticking; back, it resumes without counting the time
// away as a frame, and the game's own pause handling pays the offline income.
class WebGame {
 public:
  struct Options {
    uint64_t seed = 1;
  };
  explicit WebGame(Options options);
  ~WebGame();

  // One animation frame at `nowMs` (the page's clock); false once the game has quit.
  bool Frame(double nowMs);
  void Pointer(engine::PointerEvent::Type type, float x, float y, int id);
  void Key(engine::Key key);
  void SetVisible(bool visible);
  void Resize(int cssWidth, int cssHeight);
  // Hands the game to the headless runner's quick player (scene::TapperBot), which plays through
  // the input system after each frame as `thermae sim --bot tapper` plays: the figures play with
  // it. A page that never asks is played by hand only.
  void StartScriptedPlayer();
  // Draws the last frame again over the whole canvas, with its pictures painted anew here when
  // `repaint` (the page's tests compare it with the frame drawn in parts, and with pictures from
  // the painter worker).
  void Redraw(bool repaint);
  // Drops the pictures kept, so that the next frames paint them again (the page's tests).
  void ForgetPictures();
  // The painter worker's picture (web::CanvasRenderer::Painted) and its end.
  bool Painted(int id, int width, int height, int x0, int y0, int x1, int y1);
  void PainterLost();

  // What the page's tests and the figures read: frames, money, level, frame costs, saves.
  std::string ProbeJson() const;
  // Where the head of floor 0's queue is on the page (CSS pixels), as JSON; {} when nobody waits.
  std::string QueueHeadJson() const;

 private:
  std::unique_ptr<WebStore> store_;
  std::unique_ptr<platform::Clock> clock_;
  std::unique_ptr<platform::Haptics> haptics_;
  std::unique_ptr<scene::GameWorld> world_;
  std::unique_ptr<CanvasRenderer> renderer_;
  std::unique_ptr<scene::ScriptedPlayer> player_;
  engine::DrawList drawList_;
  int cssWidth_ = 0, cssHeight_ = 0;
  bool paused_ = false;
  bool resumed_ = true;  // the next frame starts the clock anew
  double lastMs_ = 0;
  int64_t frames_ = 0;
  // Frame costs (ticking and drawing) over the last frames, and their parts: the game's tick
  // without the draw list, the draw list's build, and the canvas renderer.
  double costSumMs_ = 0, costMaxMs_ = 0;
  int64_t costFrames_ = 0;
  double lastCostMs_ = 0;
  double buildMs_ = 0;  // the draw list's build in this frame
  double tickSumMs_ = 0, buildSumMs_ = 0, drawSumMs_ = 0, paintSumMs_ = 0, emitSumMs_ = 0;
};

}  // namespace web
