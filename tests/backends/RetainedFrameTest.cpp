#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/RetainedFrame.h"
#include "backends/SdlDrawer.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

using namespace engine;

namespace {

constexpr int kWidth = 180, kHeight = 320;

// The GL driver keeps allocations past its unloading, which the sanitizers' leak check reports.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A frame kept between draws and one painted whole every time, on one renderer: software, or
// OpenGL in a hidden window of SDL's offscreen video driver (software GL through EGL) when the
// machine has it. Each draw is read back from the renderer.
struct Kept {
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::SdlDrawer> drawer;
  std::unique_ptr<platform::RetainedFrame> frame, whole;

  explicit Kept(bool gl) {
    if (gl) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
      window =
          SDL_CreateWindow("kept", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    } else {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (!renderer) return;
    drawer = std::make_unique<platform::SdlDrawer>(renderer, platform::RenderOptions{});
    frame = std::make_unique<platform::RetainedFrame>(renderer);
    whole = std::make_unique<platform::RetainedFrame>(renderer);
  }
  ~Kept() {
    frame.reset();
    whole.reset();
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  std::vector<uint32_t> Read() {
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> argb(static_cast<size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), kWidth * 4);
    return argb;
  }
  std::vector<uint32_t> Draw(const DrawList& list) {
    drawer->DrawRetained(list, *frame);
    return Read();
  }
  std::vector<uint32_t> DrawWhole(const DrawList& list) {
    whole->Forget();
    drawer->DrawRetained(list, *whole);
    return Read();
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

size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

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
  if (kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  Kept kept(true);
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
    EXPECT_EQ(Differences(shown, kept.DrawWhole(list)), 0u);
  }
}

// Whatever may have changed the pictures behind the shapes, or the frame itself, paints it whole.
TEST(RetainedFrameTest, ChangedPicturesOrBackdropPaintTheWholeFrame) {
  Ui ui;
  ui.Box("ui/panel", {100, 100, 400, 400}, {1, 1, 1, 1});
  Kept kept(false);
  ASSERT_NE(kept.drawer, nullptr) << SDL_GetError();
  kept.Draw(ui.Build());
  kept.Draw(ui.Build());
  EXPECT_EQ(kept.frame->lastDamagedShare(), 0);
  // A picture painted this frame (first seen at this size).
  ui.Box("ui/panel", {200, 600, 300, 300}, {1, 1, 1, 1});
  const DrawList& list = ui.Build();
  std::vector<uint32_t> shown = kept.Draw(list);
  EXPECT_EQ(kept.frame->lastDamagedShare(), 1);
  EXPECT_EQ(Differences(shown, kept.DrawWhole(list)), 0u);
  kept.Draw(ui.Build());
  EXPECT_EQ(kept.frame->lastDamagedShare(), 0);
  kept.frame->Forget();
  kept.Draw(ui.Build());
  EXPECT_EQ(kept.frame->lastDamagedShare(), 1);
}
