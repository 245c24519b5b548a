#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/RetainedFrame.h"
#include "backends/SdlDrawer.h"
#include "backends/SdlWindowRenderer.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "support/OffscreenRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 180, kHeight = 320;

// A frame kept between draws and one painted whole every time, on one offscreen renderer.
struct Kept {
  testsupport::OffscreenRenderer target;
  std::unique_ptr<platform::SdlDrawer> drawer;
  std::unique_ptr<platform::RetainedFrame> frame, whole;

  explicit Kept(testsupport::OffscreenRenderer::Kind kind) : target(kind, kWidth, kHeight) {
    if (!target.renderer) return;
    drawer = std::make_unique<platform::SdlDrawer>(target.renderer, platform::RenderOptions{});
    frame = std::make_unique<platform::RetainedFrame>(target.renderer);
    whole = std::make_unique<platform::RetainedFrame>(target.renderer);
  }
  ~Kept() {
    // The drawer's textures and the frames belong to the renderer the target destroys.
    frame.reset();
    whole.reset();
    drawer.reset();
  }
  std::vector<uint32_t> Draw(const DrawList& list) {
    drawer->DrawRetained(list, *frame);
    return target.Read();
  }
  std::vector<uint32_t> DrawWhole(const DrawList& list) {
    whole->Forget();
    drawer->DrawRetained(list, *whole);
    return target.Read();
  }
};

struct Ui {
  Scene scene;
  GameObject& canvas = scene.CreateUIObject("MainCanvas");
  DrawList list;

  Ui() { canvas.AddComponent<Canvas>(); }
  Image& Box(const char* sprite, Rect r, Color color) {
    GameObject& o = scene.CreateUIObject(sprite, &canvas);
    o.rectTransform()->Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
    auto& img = o.AddComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    return img;
  }
  Text& Label(const char* text, Rect r) {
    GameObject& o = scene.CreateUIObject("label", &canvas);
    o.rectTransform()->Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = 48;
    t.alignment = Text::Alignment::MiddleCenter;
    return t;
  }
  const DrawList& Build() {
    list.Build(scene, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    return list;
  }
};

}  // namespace

// Frame after frame, what the kept frame shows after painting only what changed is what a whole
// redraw shows, pixel for pixel, and a frame paints only about as much as changed. (SDL's own
// software renderer samples clipped pictures a little differently from whole ones, so the
// pixels are compared on OpenGL, where a clip only decides which pixels are written.)
TEST(RetainedFrameTest, PaintingWhatChangedGivesTheWholeRedrawsPixels) {
  Ui ui;
  ui.Box("ui/panel", {0, 0, 720, 1280}, {1, 1, 1, 1});
  Image& mover = ui.Box("", {100, 100, 120, 120}, {0.9f, 0.2f, 0.1f, 1});
  Image& fader = ui.Box("ui/panel", {300, 700, 300, 200}, {0.2f, 0.5f, 0.9f, 1});
  Image& cover = ui.Box("", {60, 1000, 600, 200}, {0.1f, 0.6f, 0.2f, 1});
  Text& label = ui.Label("COINS 120", {80, 400, 560, 160});
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  Kept kept(testsupport::OffscreenRenderer::Kind::OpenGl);
  if (!kept.drawer) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();

  struct Step {
    const char* what;
    std::function<void()> change;
    double most;  // the share of the frame it may paint
  } steps[] = {
      {"the first frame is painted whole", [] {}, 1},
      {"an unchanged frame paints nothing", [] {}, 0},
      {"a box that moves",
       [&] {
         mover.rectTransform()->Place({0, 0}, {120, 120}, {140, 130}, {0, 0});
       },
       0.2},
      {"a picture that fades", [&] { fader.color.a = 0.5f; }, 0.2},
      // What the cover hid is cut into other pieces: much of the frame is painted.
      {"a cover that turns translucent",
       [&] {
         cover.color = {0.1f, 0.6f, 0.2f, 0.6f};
       },
       1},
      {"a box that goes away", [&] { mover.gameObject().SetActive(false); }, 0.2},
      {"a box that comes back", [&] { mover.gameObject().SetActive(true); }, 0.2},
      {"a new text, whose glyphs are painted", [&] { label.text = "COINS 121"; }, 1},
      {"the same text again paints nothing", [] {}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const DrawList& list = ui.Build();
    std::vector<uint32_t> shown = kept.Draw(list);
    EXPECT_LE(kept.frame->lastDamagedShare(), s.most);
    EXPECT_EQ(testsupport::PixelDifferences(shown, kept.DrawWhole(list)), 0u);
  }
}

// Whatever may have changed the pictures behind the shapes, or the frame itself, paints it whole.
TEST(RetainedFrameTest, ChangedPicturesOrBackdropPaintTheWholeFrame) {
  Ui ui;
  ui.Box("ui/panel", {100, 100, 400, 400}, {1, 1, 1, 1});
  Kept kept(testsupport::OffscreenRenderer::Kind::Software);
  ASSERT_NE(kept.drawer, nullptr) << SDL_GetError();
  kept.Draw(ui.Build());
  kept.Draw(ui.Build());
  EXPECT_EQ(kept.frame->lastDamagedShare(), 0);
  // A picture painted this frame (first seen at this size).
  ui.Box("ui/panel", {200, 600, 300, 300}, {1, 1, 1, 1});
  const DrawList& list = ui.Build();
  std::vector<uint32_t> shown = kept.Draw(list);
  EXPECT_EQ(kept.frame->lastDamagedShare(), 1);
  EXPECT_EQ(testsupport::PixelDifferences(shown, kept.DrawWhole(list)), 0u);
  kept.Draw(ui.Build());
  EXPECT_EQ(kept.frame->lastDamagedShare(), 0);
  kept.frame->Forget();
  kept.Draw(ui.Build());
  EXPECT_EQ(kept.frame->lastDamagedShare(), 1);
}

// A renderer that reports its render targets lost (Direct3D does on a device change) has lost the
// kept frame's texture too: the window paints its next frame whole.
TEST(RetainedFrameTest, TheWindowPaintsWholeAfterItsRenderTargetsAreLost) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  {
    std::string error;
    platform::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    auto window = platform::SdlWindowRenderer::Create(options, &error);
    if (!window) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      GTEST_SKIP() << "no OpenGL window here: " << error;
    }
    Ui ui;
    ui.Box("ui/panel", {100, 100, 400, 400}, {1, 1, 1, 1});
    const DrawList& list = ui.Build();
    window->Draw(list);
    window->Draw(list);
    EXPECT_EQ(window->stats().drawCalls, 0);  // nothing changed: nothing painted
    SDL_Event lost{};
    lost.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&lost);
    window->Draw(list);
    EXPECT_GT(window->stats().drawCalls, 0);
    window->Draw(list);
    EXPECT_EQ(window->stats().drawCalls, 0);
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
