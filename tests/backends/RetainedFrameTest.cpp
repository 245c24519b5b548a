#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/GlxFrontCopy.h"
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

// Stands in for a window's copy of its back buffer to the front: keeps an image of what the
// window shows, made of the rectangles it was asked to copy, read from the renderer's back buffer.
struct FakeFront final : platform::FrontCopy {
  SDL_Renderer* renderer;
  int width, height;
  std::vector<uint32_t> shown;
  double copiedShare = -1;  // of the frame, by the last Copy; -1: none since Reset
  size_t copiedRects = 0;   // by the last Copy

  FakeFront(SDL_Renderer* r, int w, int h)
      : renderer(r), width(w), height(h), shown(static_cast<size_t>(w) * h, 0) {}
  void Reset() { copiedShare = -1; }
  void Copy(const std::vector<PixelRect>& rects, int frameHeight) override {
    EXPECT_EQ(frameHeight, height);
    int64_t area = 0;
    std::vector<uint32_t> part;
    for (const PixelRect& r : rects) {
      int w = r.x1 - r.x0;
      part.resize(static_cast<size_t>(r.area()));
      SDL_Rect rect{r.x0, r.y0, w, r.y1 - r.y0};
      SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, part.data(), w * 4);
      for (int y = r.y0; y < r.y1; ++y)
        std::memcpy(&shown[static_cast<size_t>(y) * width + r.x0],
                    &part[static_cast<size_t>(y - r.y0) * w], static_cast<size_t>(w) * 4);
      area += r.area();
    }
    copiedShare = static_cast<double>(area) / (static_cast<double>(width) * height);
    copiedRects = rects.size();
  }
};

// A frame kept in one offscreen renderer's back buffer, shown through a FakeFront, and the same
// frames drawn whole straight to the window on another.
struct KeptInBackBuffer {
  testsupport::OffscreenRenderer target, reference;
  FakeFront* front = nullptr;
  std::unique_ptr<platform::SdlDrawer> drawer, referenceDrawer;
  std::unique_ptr<platform::RetainedFrame> frame;

  explicit KeptInBackBuffer(const platform::RenderOptions& options = {}, int width = kWidth,
                            int height = kHeight)
      : target(testsupport::OffscreenRenderer::Kind::OpenGl, width, height),
        reference(testsupport::OffscreenRenderer::Kind::OpenGl, width, height) {
    if (!target.renderer || !reference.renderer) return;
    auto copy = std::make_unique<FakeFront>(target.renderer, width, height);
    front = copy.get();
    drawer = std::make_unique<platform::SdlDrawer>(target.renderer, options);
    frame = std::make_unique<platform::RetainedFrame>(target.renderer, std::move(copy));
    referenceDrawer =
        std::make_unique<platform::SdlDrawer>(reference.renderer, platform::RenderOptions{});
  }
  ~KeptInBackBuffer() {
    frame.reset();
    drawer.reset();
    referenceDrawer.reset();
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
  const DrawList& Build(int width = kWidth, int height = kHeight) {
    list.Build(scene, {static_cast<float>(width), static_cast<float>(height)});
    return list;
  }
};

}  // namespace

// A screen that changes, step by step, in the ways a frame can, each step with the share of the
// frame it may paint.
struct ChangingScreen {
  struct Step {
    const char* what;
    std::function<void()> change;
    double most;
  };
  Ui ui;
  std::vector<Step> steps;

  ChangingScreen() {
    ui.Box("ui/panel", {0, 0, 720, 1280}, {1, 1, 1, 1});
    Image& mover = ui.Box("", {100, 100, 120, 120}, {0.9f, 0.2f, 0.1f, 1});
    Image& fader = ui.Box("ui/panel", {300, 700, 300, 200}, {0.2f, 0.5f, 0.9f, 1});
    Image& cover = ui.Box("", {60, 1000, 600, 200}, {0.1f, 0.6f, 0.2f, 1});
    Text& label = ui.Label("COINS 120", {80, 400, 560, 160});
    steps = {
        {"the first frame is painted whole", [] {}, 1},
        {"an unchanged frame paints nothing", [] {}, 0},
        {"a box that moves",
         [&mover] {
           mover.rectTransform()->Place({0, 0}, {120, 120}, {140, 130}, {0, 0});
         },
         0.2},
        {"a picture that fades", [&fader] { fader.color.a = 0.5f; }, 0.2},
        // What the cover hid is cut into other pieces: much of the frame is painted.
        {"a cover that turns translucent",
         [&cover] {
           cover.color = {0.1f, 0.6f, 0.2f, 0.6f};
         },
         1},
        {"a box that goes away", [&mover] { mover.gameObject().SetActive(false); }, 0.2},
        {"a box that comes back", [&mover] { mover.gameObject().SetActive(true); }, 0.2},
        {"a new text, whose glyphs are painted", [&label] { label.text = "COINS 121"; }, 1},
        {"the same text again paints nothing", [] {}, 0},
    };
  }
};

// Frame after frame, what the kept frame shows after painting only what changed is what a whole
// redraw shows, pixel for pixel, and a frame paints only about as much as changed. (SDL's own
// software renderer samples clipped pictures a little differently from whole ones, so the
// pixels are compared on OpenGL, where a clip only decides which pixels are written.)
TEST(RetainedFrameTest, PaintingWhatChangedGivesTheWholeRedrawsPixels) {
  ChangingScreen screen;
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  Kept kept(testsupport::OffscreenRenderer::Kind::OpenGl);
  if (!kept.drawer) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();

  for (const ChangingScreen::Step& s : screen.steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const DrawList& list = screen.ui.Build();
    std::vector<uint32_t> shown = kept.Draw(list);
    EXPECT_LE(kept.frame->lastDamagedShare(), s.most);
    EXPECT_EQ(testsupport::PixelDifferences(shown, kept.DrawWhole(list)), 0u);
  }
}

// Kept in the back buffer, a frame paints only what changed there and copies just that to the
// front, which then shows what a whole redraw on the window shows, pixel for pixel, frame after
// frame; the window must not present it (a swap would leave the back buffer undefined). (A frame
// kept in a texture may differ from it by a row where an edge lies exactly halfway between pixel
// centres: GL draws into textures upside down, and breaks such ties the other way.)
TEST(RetainedFrameTest, CopyingWhatChangedToTheFrontShowsTheWholeRedraw) {
  ChangingScreen screen;
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  KeptInBackBuffer kept;
  if (!kept.frame) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  ASSERT_TRUE(kept.frame->inBackBuffer());

  for (const ChangingScreen::Step& s : screen.steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const DrawList& list = screen.ui.Build();
    kept.front->Reset();
    EXPECT_TRUE(kept.drawer->DrawRetained(list, *kept.frame));
    EXPECT_LE(kept.front->copiedShare, s.most);
    EXPECT_GE(kept.front->copiedShare, 0);
    EXPECT_EQ(kept.front->copiedShare, kept.frame->lastDamagedShare());
    kept.referenceDrawer->Draw(list);
    std::vector<uint32_t> redrawn = kept.reference.Read();
    EXPECT_EQ(testsupport::PixelDifferences(kept.front->shown, redrawn), 0u);
    EXPECT_EQ(testsupport::PixelDifferences(kept.target.Read(), redrawn), 0u);
  }
  // Forgotten (a lost frame), it is painted and copied whole again.
  kept.frame->Forget();
  kept.front->Reset();
  kept.drawer->DrawRetained(screen.ui.Build(), *kept.frame);
  EXPECT_EQ(kept.front->copiedShare, 1);
}

// Pictures painted into the atlas while a frame is kept repaint only the shapes drawn from them,
// however their space was used before. With no room in the cache every picture pushes out the
// one before, and one of the same size takes its space: a shape that is unchanged but for the
// picture behind it must be painted again. A shape whose space is written again later in the same
// frame cannot be drawn as it was noted down, and the frame is drawn from its commands instead.
TEST(RetainedFrameTest, PicturesWrittenIntoTheAtlasRepaintTheShapesDrawnFromThem) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  platform::RenderOptions tiny;
  tiny.cacheBytes = 1;
  KeptInBackBuffer kept(tiny);
  if (!kept.frame) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  Ui ui;
  const Color white{1, 1, 1, 1};
  Image& first = ui.Box("ui/button_blue", {80, 100, 200, 160}, white);
  Image& panel = ui.Box("ui/panel", {360, 560, 280, 240}, white);
  Image& button = ui.Box("ui/button_blue", {400, 100, 200, 160}, white);
  Image& last = ui.Box("ui/button_red", {80, 900, 200, 160}, white);
  first.gameObject().SetActive(false);
  panel.gameObject().SetActive(false);
  last.gameObject().SetActive(false);

  struct Step {
    const char* what;
    std::function<void()> change;
    double most;
  } steps[] = {
      {"the first frame", [] {}, 1},
      {"the same again", [] {}, 0},
      {"the panel pushes the blue button's picture out, the green one takes its space",
       [&] {
         panel.gameObject().SetActive(true);
         button.sprite = "ui/button_green";
       },
       0.5},
      {"the same again, its pictures painted anew", [] {}, 0.5},
      {"a picture's space written again after a shape of the same frame was drawn from it",
       [&] {
         first.gameObject().SetActive(true);
         last.gameObject().SetActive(true);
       },
       1},
      {"and the frame after it", [] {}, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const DrawList& list = ui.Build();
    kept.front->Reset();
    kept.drawer->DrawRetained(list, *kept.frame);
    EXPECT_LE(kept.frame->lastDamagedShare(), s.most);
    kept.referenceDrawer->Draw(list);
    std::vector<uint32_t> redrawn = kept.reference.Read();
    EXPECT_EQ(testsupport::PixelDifferences(kept.front->shown, redrawn), 0u);
  }
}

// Big pictures have textures of their own; with no room in the cache each one drops the one before
// while the frame is still being noted down, so that frame is drawn from its commands instead.
TEST(RetainedFrameTest, BigPicturesDroppedWhileTheFrameIsNotedDownStillShow) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  platform::RenderOptions tiny;
  tiny.cacheBytes = 1;
  constexpr int kSide = 720, kTall = 1280;
  KeptInBackBuffer kept(tiny, kSide, kTall);
  if (!kept.frame) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  Ui ui;
  ui.Box("ui/panel", {60, 100, 600, 120}, {1, 1, 1, 1});
  ui.Box("ui/card", {60, 400, 610, 120}, {1, 1, 1, 1});
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const DrawList& list = ui.Build(kSide, kTall);
    kept.drawer->DrawRetained(list, *kept.frame);
    kept.referenceDrawer->Draw(list);
    EXPECT_EQ(testsupport::PixelDifferences(kept.front->shown, kept.reference.Read()), 0u);
  }
}

// Changes close together are painted and copied to the front as one rectangle, which costs less
// than a pass for each; far apart they stay apart, as one rectangle would paint much of the frame.
// Either way little more than the changed boxes is painted.
TEST(RetainedFrameTest, ChangesCloseTogetherArePaintedAsOne) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  constexpr int kSide = 720, kTall = 1280;
  struct Case {
    const char* what;
    Rect second;
    size_t rects;
    double most;  // share of the frame painted and copied
  } cases[] = {
      {"close together", {200, 100, 40, 40}, 1, 0.009},
      {"far apart", {600, 1100, 40, 40}, 2, 0.007},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeptInBackBuffer kept({}, kSide, kTall);
    if (!kept.frame) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    Ui ui;
    ui.Box("ui/panel", {0, 0, 720, 1280}, {1, 1, 1, 1});
    Image& a = ui.Box("", {100, 100, 40, 40}, {1, 0, 0, 1});
    Image& b = ui.Box("", c.second, {0, 0, 1, 1});
    kept.drawer->DrawRetained(ui.Build(kSide, kTall), *kept.frame);
    a.color = b.color = {0, 1, 0, 1};
    const DrawList& list = ui.Build(kSide, kTall);
    kept.front->Reset();
    kept.drawer->DrawRetained(list, *kept.frame);
    EXPECT_EQ(kept.front->copiedRects, c.rects);
    EXPECT_LE(kept.front->copiedShare, c.most);
    kept.referenceDrawer->Draw(list);
    EXPECT_EQ(testsupport::PixelDifferences(kept.front->shown, kept.reference.Read()), 0u);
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

// SDL's offscreen video with its OpenGL renderer for the window tests, for one scope: the events
// a test pushed are dropped with it.
struct OffscreenGlVideo {
  bool ok;
  OffscreenGlVideo() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  ~OffscreenGlVideo() {
    if (!ok) return;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static platform::WindowOptions Options() {
    platform::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    return options;
  }
};

// A renderer that reports its render targets lost (Direct3D does on a device change) has lost the
// kept frame's texture too: the window paints its next frame whole.
TEST(RetainedFrameTest, TheWindowPaintsWholeAfterItsRenderTargetsAreLost) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  OffscreenGlVideo video;
  if (!video.ok) GTEST_SKIP() << SDL_GetError();
  {
    std::string error;
    const platform::WindowOptions options = OffscreenGlVideo::Options();
    auto window = platform::SdlWindowRenderer::Create(options, &error);
    if (!window) GTEST_SKIP() << "no OpenGL window here: " << error;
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
}

// Where the window keeps its frame in the back buffer and copies only what changed to the front,
// anything after which the window may not show the frame any more, or its back buffer may have
// been remade, paints and copies the next frame whole; other events change nothing.
TEST(RetainedFrameTest, TheWindowShowsItsBackBufferWholeAfterItMayHaveLostIt) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  OffscreenGlVideo video;
  if (!video.ok) GTEST_SKIP() << SDL_GetError();
  {
    std::string error;
    const platform::WindowOptions options = OffscreenGlVideo::Options();
    FakeFront* front = nullptr;
    auto window = platform::SdlWindowRenderer::Create(
        options, &error, [&front](SDL_Window*, SDL_Renderer* renderer, bool) {
          auto copy = std::make_unique<FakeFront>(renderer, kWidth, kHeight);
          front = copy.get();
          return copy;
        });
    if (!window) GTEST_SKIP() << "no OpenGL window here: " << error;
    ASSERT_NE(front, nullptr);
    Ui ui;
    ui.Box("ui/panel", {100, 100, 400, 400}, {1, 1, 1, 1});
    const DrawList& list = ui.Build();
    window->Draw(list);
    EXPECT_EQ(front->copiedShare, 1);
    front->Reset();
    window->Draw(list);
    EXPECT_EQ(front->copiedShare, 0);

    struct Case {
      const char* what;
      Uint32 type;
      Uint8 windowEvent;
      bool ours;
      double copied;
    } cases[] = {
        {"render targets reset", SDL_RENDER_TARGETS_RESET, 0, true, 1},
        {"render device reset", SDL_RENDER_DEVICE_RESET, 0, true, 1},
        {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true, 1},
        {"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, true, 1},
        {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true, 1},
        {"maximized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, true, 1},
        {"resized to the same size", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, true, 1},
        {"another window exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, false, 0},
        {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SDL_Event event{};
      event.type = c.type;
      if (c.type == SDL_WINDOWEVENT) {
        event.window.event = c.windowEvent;
        event.window.windowID = c.ours ? window->windowId() : window->windowId() + 1;
      }
      SDL_PushEvent(&event);
      front->Reset();
      window->Draw(list);
      EXPECT_EQ(front->copiedShare, c.copied);
      front->Reset();
      window->Draw(list);
      EXPECT_EQ(front->copiedShare, 0);
    }
  }
}

// Without a GLX context behind the renderer (SDL's offscreen driver draws through EGL) there is
// no copy to the front, vsync or not: the window keeps its frame in a texture and presents it.
TEST(RetainedFrameTest, NoFrontCopyWithoutAGlxContext) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  testsupport::OffscreenRenderer target(testsupport::OffscreenRenderer::Kind::OpenGl, kWidth,
                                        kHeight);
  if (!target.renderer) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  EXPECT_EQ(platform::CreateGlxFrontCopy(target.window, target.renderer, false), nullptr);
  EXPECT_EQ(platform::CreateGlxFrontCopy(target.window, target.renderer, true), nullptr);
}
