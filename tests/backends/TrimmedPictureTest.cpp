#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "art/PictureCache.h"
#include "backends/SdlDrawer.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 360, kHeight = 640;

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

// A hidden OpenGL window of SDL's offscreen video driver (software GL), where pictures are
// stored trimmed; each draw is read back.
struct Gl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  Gl() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("trim", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
  }
  ~Gl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  std::vector<uint32_t> Draw(platform::SdlDrawer& drawer, const DrawList& list) {
    drawer.Draw(list);
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> argb(static_cast<size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), kWidth * 4);
    return argb;
  }
};

struct Ui {
  Scene scene;
  GameObject& canvas = scene.CreateUIObject("MainCanvas");
  DrawList list;

  Ui() {
    canvas.AddComponent<Canvas>();
    // A backdrop of its own colour, so that what is blended over it shows.
    Place(scene.CreateUIObject("back", &canvas), {0, 0, 720, 1280}).AddComponent<Image>().color = {
        0.3f, 0.5f, 0.7f, 1};
  }
  GameObject& Place(GameObject& o, Rect r) {
    o.rectTransform()->Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
    return o;
  }
  Image& Picture(const char* sprite, Rect r) {
    auto& img = Place(scene.CreateUIObject(sprite, &canvas), r).AddComponent<Image>();
    img.sprite = sprite;
    img.color = {1, 0.9f, 0.8f, 0.9f};
    return img;
  }
  RawImage& Raw(const char* texture, Rect r, Rect uv) {
    auto& img = Place(scene.CreateUIObject(texture, &canvas), r).AddComponent<RawImage>();
    img.texture = texture;
    img.uvRect = uv;
    return img;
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

// Pictures stored without their transparent margins draw exactly the pixels of the whole ones,
// however they are drawn: a texel to a pixel at a fractional place, stretched and mirrored,
// turned (drawn whole), a part of them (a fill, a uv rectangle), a radial fill cut across the
// margins, and partly hidden by a panel over them.
TEST(TrimmedPictureTest, TrimmedPicturesDrawTheSamePixels) {
  if (kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  struct Case {
    const char* what;
    std::function<void(Ui&)> build;
    bool stored = true;  // the pictures take less memory trimmed
  } cases[] = {
      {"a texel to a pixel, at a fractional place",
       [](Ui& ui) {
         ui.Picture("fx/sparkle", {101.3f, 200.6f, 160, 160});
       }},
      {"stretched and mirrored",
       [](Ui& ui) {
         ui.Picture("icon/coin", {80, 300, 200, 200})
             .gameObject()
             .transform()
             .SetLocalScale({1.37f, 0.81f, 1});
         ui.Raw("icon/star", {360, 300, 180, 180}, {1, 0, -1, 1});
       }},
      // Drawn whole when turned, beside the same picture upright, stored trimmed.
      {"turned",
       [](Ui& ui) {
         ui.Picture("fx/sparkle", {200, 500, 240, 240})
             .gameObject()
             .transform()
             .SetLocalRotationZ(33);
         ui.Picture("fx/sparkle", {460, 500, 240, 240});
       },
       false},
      {"a part of it",
       [](Ui& ui) {
         Image& bar = ui.Picture("icon/coin", {60, 700, 300, 300});
         bar.fillMethod = Image::FillMethod::Horizontal;
         bar.SetFillAmount(0.37f);
         ui.Raw("fx/sparkle", {380, 700, 260, 260}, {0.1f, 0.2f, 0.55f, 0.7f});
       }},
      {"a radial fill",
       [](Ui& ui) {
         Image& timer = ui.Picture("fx/sparkle", {100, 900, 300, 300});
         timer.fillMethod = Image::FillMethod::Radial360;
         timer.SetFillAmount(0.63f);
       }},
      {"hidden in part",
       [](Ui& ui) {
         ui.Picture("fx/sparkle", {100, 100, 400, 400});
         ui.Picture("ui/panel", {250, 250, 400, 300}).color = {1, 1, 1, 1};
       }},
  };
  Gl gl;
  if (!gl.renderer) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui ui;
    c.build(ui);
    const DrawList& list = ui.Build();
    platform::SdlDrawer whole(gl.renderer, {}), trimmed(gl.renderer, {});
    whole.SetTrimming(false);
    trimmed.SetTrimming(true);
    std::vector<uint32_t> expected = gl.Draw(whole, list);
    std::vector<uint32_t> shown = gl.Draw(trimmed, list);
    EXPECT_EQ(Differences(shown, expected), 0u);
    // The margins really were left out.
    if (c.stored) {
      EXPECT_LT(trimmed.stats().cachedBytes, whole.stats().cachedBytes);
    }
  }
}

// A picture with nothing in it takes no texture space and draws nothing, on every renderer.
TEST(TrimmedPictureTest, AFullyTransparentPictureIsNotStored) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("thermae-trim-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  art::PictureCache pictures(folder.string(), "trim-test");
  // What the painter would give for this sprite at this size (keyed as the drawer keys sprites),
  // read from the cache instead.
  std::string key = "s";
  const int side = 64;
  key.append(reinterpret_cast<const char*>(&side), sizeof side);
  key.append(reinterpret_cast<const char*>(&side), sizeof side);
  key += "icon/coin";
  pictures.Get(key, [] { return art::Pixels{side, side, std::vector<uint32_t>(side * side, 0)}; });

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  auto read = [&] {
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> argb(static_cast<size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), kWidth * 4);
    return argb;
  };
  {
    platform::SdlDrawer drawer(renderer, {.pictures = &pictures});
    drawer.SetTrimming(true);
    Ui ui;
    drawer.Draw(ui.Build());
    std::vector<uint32_t> before = read();
    size_t bytes = drawer.stats().textureBytes;
    int64_t painted = drawer.stats().texturesPainted;
    ui.Picture("icon/coin", {100, 100, 128, 128}).color = {1, 1, 1, 1};
    drawer.Draw(ui.Build());
    EXPECT_EQ(drawer.stats().texturesPainted, painted + 1);
    EXPECT_EQ(drawer.stats().textureBytes, bytes);
    EXPECT_EQ(Differences(read(), before), 0u);
    // Drawn again, it is found rather than painted again.
    drawer.Draw(ui.Build());
    EXPECT_EQ(drawer.stats().texturesPainted, painted + 1);
    EXPECT_EQ(Differences(read(), before), 0u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::filesystem::remove_all(folder);
}
