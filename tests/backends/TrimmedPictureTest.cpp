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
#include "support/OffscreenRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 360, kHeight = 640;

// Draws a list through `drawer` and reads back what it drew.
std::vector<uint32_t> DrawAndRead(const testsupport::OffscreenRenderer& target,
                                  platform::SdlDrawer& drawer, const DrawList& list) {
  drawer.Draw(list);
  return target.Read();
}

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

}  // namespace

// Pictures stored without their transparent margins draw exactly the pixels of the whole ones,
// however they are drawn: a texel to a pixel at a fractional place, stretched and mirrored,
// turned (drawn whole), a part of them (a fill, a uv rectangle), a radial fill cut across the
// margins, and partly hidden by a panel over them.
TEST(TrimmedPictureTest, TrimmedPicturesDrawTheSamePixels) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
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
  testsupport::OffscreenRenderer gl(testsupport::OffscreenRenderer::Kind::OpenGl, kWidth, kHeight);
  if (!gl.renderer) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui ui;
    c.build(ui);
    const DrawList& list = ui.Build();
    platform::SdlDrawer whole(gl.renderer, {}), trimmed(gl.renderer, {});
    whole.SetTrimming(false);
    trimmed.SetTrimming(true);
    std::vector<uint32_t> expected = DrawAndRead(gl, whole, list);
    std::vector<uint32_t> shown = DrawAndRead(gl, trimmed, list);
    EXPECT_EQ(testsupport::PixelDifferences(shown, expected), 0u);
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

  testsupport::OffscreenRenderer target(testsupport::OffscreenRenderer::Kind::Software, kWidth,
                                        kHeight);
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = target.renderer;
  auto read = [&] { return target.Read(); };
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
    EXPECT_EQ(testsupport::PixelDifferences(read(), before), 0u);
    // Drawn again, it is found rather than painted again.
    drawer.Draw(ui.Build());
    EXPECT_EQ(drawer.stats().texturesPainted, painted + 1);
    EXPECT_EQ(testsupport::PixelDifferences(read(), before), 0u);
  }
  std::filesystem::remove_all(folder);
}

// A big picture that lies partly outside the window is kept only where it shows; drawn again
// where more of it shows (moved, or a second copy of it), it is kept whole, and every frame draws
// the pixels of a whole picture.
TEST(TrimmedPictureTest, ABigPictureKeptInPartDrawsTheSamePixels) {
  if (testsupport::kSanitized) GTEST_SKIP() << "no OpenGL under the leak check";
  testsupport::OffscreenRenderer gl(testsupport::OffscreenRenderer::Kind::OpenGl, kWidth, kHeight);
  if (!gl.renderer) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  Ui ui;
  // Too big for the atlas; of its 350 rows on the window 100 show, mirrored (about its left
  // edge, which is at the right).
  Image& big = ui.Picture("floor/sauna/bg", {900, -500, 1000, 700});
  big.color = {1, 1, 1, 1};
  big.gameObject().transform().SetLocalScale({-1, 1, 1});
  platform::SdlDrawer parts(gl.renderer, {});
  parts.SetTrimming(true);
  auto wholeDraw = [&](const DrawList& list) {
    platform::SdlDrawer whole(gl.renderer, {});
    whole.SetTrimming(false);
    return std::pair{DrawAndRead(gl, whole, list), whole.stats().cachedBytes};
  };
  const DrawList& first = ui.Build();
  auto [expected, wholeBytes] = wholeDraw(first);
  EXPECT_EQ(testsupport::PixelDifferences(DrawAndRead(gl, parts, first), expected), 0u);
  EXPECT_LT(parts.stats().cachedBytes * 2, wholeBytes);

  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"moved to show more of it",
       [&] {
         big.gameObject().rectTransform()->Place({0, 0}, {1000, 700}, {900, -300}, {0, 0});
       }},
      {"moved back, kept whole now",
       [&] {
         big.gameObject().rectTransform()->Place({0, 0}, {1000, 700}, {900, -500}, {0, 0});
       }},
      {"a second copy that shows whole",
       [&] {
         ui.Picture("floor/sauna/bg", {-100, 400, 1000, 700}).color = {1, 1, 1, 1};
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const DrawList& list = ui.Build();
    EXPECT_EQ(testsupport::PixelDifferences(DrawAndRead(gl, parts, list), wholeDraw(list).first),
              0u);
  }
}
