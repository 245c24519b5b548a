#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "backends/SoftwareRenderer.h"
#include "backends/TextureAtlas.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const art::Pixels& p, int x, int y) {
  uint32_t v = p.argb[static_cast<size_t>(y) * static_cast<size_t>(p.width) + x];
  return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
          static_cast<int>(v & 0xff)};
}

Rgb Bytes(Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

void ExpectPixel(const art::Pixels& p, int x, int y, Rgb want, int tolerance = 1) {
  Rgb got = At(p, x, y);
  EXPECT_TRUE(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
              std::abs(got.b - want.b) <= tolerance)
      << "at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b << ", want "
      << want.r << " " << want.g << " " << want.b;
}

// A screen canvas without a camera (so the game area is the no-camera colour), drawn at a quarter
// of the reference size: 180 x 320 pixels, one pixel per four canvas units.
struct Ui {
  Scene scene;
  GameObject& canvas = scene.CreateUIObject("MainCanvas");
  DrawList list;

  Ui() { canvas.AddComponent<Canvas>(); }

  Image& Box(const char* sprite, Rect r, Color color, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateUIObject(sprite, parent ? parent : &canvas);
    o.rectTransform()->Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
    auto& img = o.AddComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    return img;
  }
  Text& Label(const char* text, Rect r, Color color, int size, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateUIObject("label", parent ? parent : &canvas);
    o.rectTransform()->Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.color = color;
    t.fontSize = size;
    t.alignment = Text::Alignment::MiddleCenter;
    return t;
  }
  art::Pixels Render(platform::ImageRenderer& r) {
    Renderer::Size s = r.OutputSize();
    list.Build(scene, {static_cast<float>(s.width), static_cast<float>(s.height)});
    r.Draw(list);
    return r.ReadPixels();
  }
  using Renderer = platform::Renderer;
};

std::unique_ptr<platform::ImageRenderer> Software(int w, int h,
                                                  platform::RenderOptions options = {}) {
  std::string error;
  auto r = platform::CreateSoftwareRenderer(w, h, options, &error);
  EXPECT_NE(r, nullptr) << error;
  return r;
}

// How many pixels of a rectangle are close to a colour.
int CountNear(const art::Pixels& p, SDL_Rect r, Rgb want, int tolerance) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      Rgb c = At(p, x, y);
      if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
          std::abs(c.b - want.b) <= tolerance)
        ++n;
    }
  return n;
}

TEST(RendererTest, SoftwareFrameOfAPanelAndATextHasTheKnownPixels) {
  Ui ui;
  const Color panelColour{0.8f, 0.2f, 0.1f, 1};
  const Color textColour{1, 1, 1, 1};
  // A plain panel of one colour in the lower half, a white label on it, and a half-faded box.
  Image& panel = ui.Box("", {80, 80, 560, 400}, panelColour);
  ui.Label("COINS 120", {80, 200, 560, 160}, textColour, 64, &ui.canvas);
  Image& faded = ui.Box("", {80, 800, 560, 200}, {1, 1, 1, 1});
  faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  (void)panel;

  auto r = Software(180, 320);
  art::Pixels p = ui.Render(*r);
  ASSERT_EQ(p.width, 180);
  ASSERT_EQ(p.height, 320);
  Rgb background = Bytes(DrawList::kNoCameraColor);
  ExpectPixel(p, 2, 2, background);
  // The panel covers canvas x 80..640 and y 80..480, pixels x 20..160 and y 200..300.
  ExpectPixel(p, 25, 295, Bytes(panelColour));
  ExpectPixel(p, 155, 205, Bytes(panelColour));
  ExpectPixel(p, 17, 250, background);
  ExpectPixel(p, 90, 303, background);
  // Half white over the background.
  Rgb half{(255 + background.r) / 2, (255 + background.g) / 2, (255 + background.b) / 2};
  ExpectPixel(p, 90, 95, half, 2);

  // The label's glyphs are white inside its box (canvas y 200..360: pixels 230..270) and
  // nowhere else on the panel.
  int inText = CountNear(p, {20, 230, 140, 40}, {255, 255, 255}, 40);
  EXPECT_GT(inText, 40);
  EXPECT_EQ(CountNear(p, {20, 272, 140, 28}, {255, 255, 255}, 40), 0);
  EXPECT_EQ(CountNear(p, {20, 200, 140, 28}, {255, 255, 255}, 40), 0);

  // The same list draws the same pixels.
  r->Draw(ui.list);
  EXPECT_EQ(r->ReadPixels().argb, p.argb);
}

TEST(RendererTest, BarsAroundTheGameAreaAndRichTextColours) {
  Ui ui;
  ui.Box("", {0, 0, 720, 1280}, {0.1f, 0.5f, 0.5f, 1});
  ui.Label("<color=#FF0000>RED</color> <color=#00FF00>GREEN</color>", {0, 540, 720, 200},
           {1, 1, 1, 1}, 90);
  auto r = Software(400, 320);  // wider than 9:16: bars left and right
  art::Pixels p = ui.Render(*r);
  Rgb bar = Bytes(DrawList::kBarColor);
  ExpectPixel(p, 5, 160, bar);
  ExpectPixel(p, 394, 160, bar);
  ExpectPixel(p, 200, 5, Bytes({0.1f, 0.5f, 0.5f, 1}));
  // Red glyphs on the left half of the line, green on the right.
  SDL_Rect left{110, 130, 90, 60}, right{200, 130, 90, 60};
  EXPECT_GT(CountNear(p, left, {255, 0, 0}, 60), 20);
  EXPECT_EQ(CountNear(p, right, {255, 0, 0}, 60), 0);
  EXPECT_GT(CountNear(p, right, {0, 255, 0}, 60), 20);
}

TEST(RendererTest, ATabIsAsWideAsFourSpaces) {
  auto draw = [](const char* text) {
    Ui ui;
    ui.Box("", {0, 0, 720, 1280}, {0.1f, 0.5f, 0.5f, 1});
    ui.Label(text, {0, 540, 720, 200}, {1, 1, 1, 1}, 60).alignment = Text::Alignment::MiddleLeft;
    auto r = Software(180, 320);
    return ui.Render(*r);
  };
  art::Pixels tab = draw("A\t\tB"), spaces = draw("A        B"), tight = draw("A B");
  EXPECT_EQ(tab.argb, spaces.argb);
  EXPECT_NE(tab.argb, tight.argb);
}

// In a window of any shape, a panel as wide as the game area (the banner at the bottom) covers
// every pixel column of it: nothing of the world drawn under it shows beside it or below it.
TEST(RendererTest, AFullWidthPanelCoversTheWorldToTheGameAreasEdges) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 700}, std::pair{701, 1277}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Ui ui;
    GameObject& cam = ui.scene.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    GameObject& ground = ui.scene.CreateObject("Ground");
    auto& sprite = ground.AddComponent<SpriteRenderer>();
    sprite.size = {50, 50};  // more than the view
    sprite.color = Color(1, 0, 0, 1);
    sprite.sprite = "ui/white";
    ui.Box("", {0, 0, 720, 110}, Color(0, 1, 0, 1));  // the banner
    auto r = Software(w, h);
    art::Pixels p = ui.Render(*r);
    // The columns between the bars, found from the middle row, which shows the world.
    int y = h / 2, x0 = 0, x1 = w - 1;
    while (x0 < w && At(p, x0, y).r < 200) ++x0;
    while (x1 > 0 && At(p, x1, y).r < 200) --x1;
    ASSERT_LT(x0, x1);
    int worldShows = 0;
    for (int yy = h - 40; yy < h; ++yy)
      for (int x = x0; x <= x1; ++x) worldShows += At(p, x, yy).r > 200 ? 1 : 0;
    EXPECT_EQ(worldShows, 0);
  }
}

TEST(RendererTest, FillsClipThePicture) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    float amount;
    // Pixels of the 100 x 100 box (at 0..100) that must be filled and must not be.
    SDL_Point filled, empty;
  } cases[] = {
      {"half from the left", Image::FillMethod::Horizontal, 0, 0.5f, {25, 50}, {75, 50}},
      {"a third from the top", Image::FillMethod::Vertical, 1, 0.33f, {50, 10}, {50, 60}},
      {"a quarter clockwise from the top",
       Image::FillMethod::Radial360,
       2,
       0.25f,
       {75, 25},
       {25, 25}},
      {"three quarters clockwise from the top",
       Image::FillMethod::Radial360,
       2,
       0.75f,
       {25, 75},
       {25, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui ui;
    // At 720 x 1280 canvas units are pixels; the box's top left is pixel (0, 0).
    Image& img = ui.Box("", {0, 1180, 100, 100}, {1, 1, 1, 1});
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.SetFillAmount(c.amount);
    auto r = Software(720, 1280);
    art::Pixels p = ui.Render(*r);
    ExpectPixel(p, c.filled.x, c.filled.y, {255, 255, 255});
    ExpectPixel(p, c.empty.x, c.empty.y, Bytes(DrawList::kNoCameraColor));
  }
}

// A big picture cut around an opaque child is drawn in pieces; where two pieces meet no row or
// column of pixels may be left out (the background showing through as a line).
TEST(RendererTest, APictureCutAroundACoverShowsNoSeams) {
  // Positions where the pieces' shared edges fall on pixel centres as well as between them.
  for (float y : {1007.5f, 1007.25f, 948.0f, 900.75f}) {
    SCOPED_TRACE(y);
    Ui frame;
    Image& card = frame.Box("ui/panel", {15, 65, 690, 1150}, {1, 1, 1, 1});
    frame.Box("ui/panel", {100, y, 155, 55}, {0.4f, 0.6f, 0.75f, 1}, &card.gameObject());
    auto r = Software(720, 1280);
    art::Pixels p = frame.Render(*r);
    Rgb inside = At(p, 500, 600);
    int seams = 0;
    for (int row = 150; row < 400; ++row) {
      Rgb c = At(p, 500, row);
      seams += std::abs(c.r - inside.r) + std::abs(c.g - inside.g) + std::abs(c.b - inside.b) > 12;
    }
    EXPECT_EQ(seams, 0);
  }
}

TEST(RendererTest, WhatOpaquePicturesCoverIsNotDrawn) {
  struct Case {
    const char* what;
    float coverAlpha;
    float coverAngle;
    bool coverSmaller;
    int drawn;
  } cases[] = {
      {"an opaque cover hides it", 1, 0, false, 1},
      {"a faded cover does not", 0.5f, 0, false, 2},
      {"nor a turned one", 1, 10, false, 2},
      {"nor one that covers it in part", 1, 0, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui ui;
    ui.Box("", {200, 200, 200, 200}, {1, 0, 0, 1});
    Image& cover = ui.Box("", c.coverSmaller ? Rect{250, 100, 400, 400} : Rect{100, 100, 400, 400},
                          {0, 0, 1, c.coverAlpha});
    cover.transform().SetLocalRotationZ(c.coverAngle);
    auto r = Software(720, 1280);
    art::Pixels p = ui.Render(*r);
    EXPECT_EQ(r->stats().commands, c.drawn);
    // Wherever both overlap, the result is the same as drawing both.
    Rgb expected = c.coverAlpha < 1 ? Rgb{128, 0, 128} : Rgb{0, 0, 255};
    ExpectPixel(p, 300, 1280 - 300, expected, 2);
  }
}

TEST(RendererTest, SpritesComeFromTheArtKitAndAreCached) {
  Ui ui;
  ui.Box("ui/panel", {60, 200, 600, 800}, {1, 1, 1, 1});
  ui.Box("ui/button_green", {160, 300, 400, 120}, {1, 1, 1, 1});
  auto r = Software(360, 640);
  art::Pixels p = ui.Render(*r);
  // Something was painted in the panel's middle, not the background.
  Rgb middle = At(p, 180, 200);
  Rgb bg = Bytes(DrawList::kNoCameraColor);
  EXPECT_FALSE(middle.r == bg.r && middle.g == bg.g && middle.b == bg.b);
  auto painted = r->stats().texturesPainted;
  EXPECT_EQ(painted, 2);
  // Drawn again at the same sizes: nothing is painted anew.
  ui.Render(*r);
  EXPECT_EQ(r->stats().texturesPainted, painted);
  EXPECT_GE(r->stats().textureHits, 2);
}

TEST(RendererTest, ATinyCacheStillDrawsEveryPictureOfTheFrame) {
  // Big pictures get textures of their own; with no room in the cache each one drops the one
  // before, while that one's quads may still wait to be sent.
  Ui ui;
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i)
    ui.Box("ui/white", {60, 100 + 400.0f * i, 600 + 10.0f * i, 300}, colours[i]);
  ui.Label("Every line of this text is a glyph run of its own", {0, 0, 720, 100}, {1, 1, 1, 1}, 28);
  platform::RenderOptions options;
  options.cacheBytes = 1;
  auto r = Software(720, 1280, options);
  for (int frame = 0; frame < 2; ++frame) {
    art::Pixels p = ui.Render(*r);
    for (int i = 0; i < 3; ++i) ExpectPixel(p, 360, 1280 - 250 - 400 * i, Bytes(colours[i]));
    EXPECT_GT(CountNear(p, {0, 1180, 720, 100}, {255, 255, 255}, 40), 50);
  }
  EXPECT_LT(r->stats().cachedBytes, size_t{2 * 600 * 300 * 4});  // one big picture at most
}

// Few fonts are kept open; a text that needs a font closed since is drawn as a fresh renderer
// draws it.
TEST(RendererTest, TextAtASizeWhoseFontWasClosedDrawsAsBefore) {
  Ui ui;
  ui.Box("", {0, 0, 720, 1280}, {0, 0, 0, 1});
  Text& first = ui.Label("Spa 12", {0, 0, 720, 100}, {1, 1, 1, 1}, 44);
  auto r = Software(180, 320);
  ui.Render(*r);
  // Many more sizes than are kept open, each drawn once.
  for (int i = 0; i < 16; ++i) {
    ui.Label("Level 3", {0, 100 + 70 * static_cast<float>(i), 720, 70}, {1, 1, 0.5f, 1},
             28 + 4 * i);
    ui.Render(*r);
  }
  first.text = "Sauna 34";  // a new run at the first size: its font is opened again
  art::Pixels again = ui.Render(*r);
  art::Pixels fresh = ui.Render(*Software(180, 320));
  ASSERT_EQ(again.argb.size(), fresh.argb.size());
  EXPECT_TRUE(again.argb == fresh.argb);
  EXPECT_GT(CountNear(again, {0, 0, 180, 320}, {255, 255, 255}, 60), 20) << "the text was drawn";
}

TEST(RendererTest, AMissingFontIsOneLineAndTextIsSkipped) {
  LogCapture log;
  Ui ui;
  ui.Box("", {0, 0, 720, 1280}, {0, 0, 0, 1});
  ui.Label("HELLO", {0, 0, 720, 1280}, {1, 1, 1, 1}, 200);
  platform::RenderOptions options;
  options.fontDirectory = "/nonexistent/fonts";
  auto r = Software(90, 160, options);
  art::Pixels p = ui.Render(*r);
  EXPECT_EQ(CountNear(p, {0, 0, 90, 160}, {255, 255, 255}, 60), 0);
  ui.Render(*r);
  size_t lines = 0;
  for (const auto& line : log.lines())
    if (line.text.find("/nonexistent/fonts") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
}

TEST(RendererTest, SavesAPngOrSaysWhyNot) {
  Ui ui;
  ui.Box("", {0, 0, 720, 640}, {0, 0.5f, 1, 1});
  auto r = Software(72, 128);
  ui.Render(*r);
  std::string dir = testing::TempDir();
  std::string path = dir + "/renderer_test_frame_" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(r->SavePng(path, &error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 72);
  EXPECT_EQ(loaded->h, 128);
  SDL_FreeSurface(loaded);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  std::filesystem::remove(path);

  std::string bad = dir + "/no/such/folder/frame.png";
  EXPECT_FALSE(r->SavePng(bad, &error));
  EXPECT_NE(error.find(bad), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);

  EXPECT_EQ(platform::CreateSoftwareRenderer(0, 10, {}, &error), nullptr);
  EXPECT_NE(error.find("0x10"), std::string::npos);
}

// The largest difference of one colour channel between two pictures of the same size, sampled
// every `stepX` columns and `stepY` rows.
int WorstChannelDifference(const art::Pixels& a, const art::Pixels& b, int stepX, int stepY) {
  int worst = 0;
  for (int y = 0; y < a.height; y += stepY)
    for (int x = 0; x < a.width; x += stepX) {
      Rgb p = At(a, x, y), q = At(b, x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return worst;
}

}  // namespace

// A big picture is kept in tiles, painted only where it shows: drawn at one texel a pixel it has
// the art kit's own pixels everywhere (tile edges included), and one covered in its middle by an
// opaque picture paints fewer tiles than all of it.
TEST(RendererTest, BigPicturesAreTiledWithTheArtKitsPixels) {
  // 720 x 1280 canvas units, one pixel each: the sky fills the screen.
  Ui ui;
  ui.Box("world/sky", {0, 0, 720, 1280}, {1, 1, 1, 1});
  auto r = Software(720, 1280);
  art::Pixels p = ui.Render(*r);
  art::Pixels want = art::PaintSprite("world/sky", 720, 1280);
  EXPECT_LE(WorstChannelDifference(p, want, 5, 7), 1);
  int64_t all = r->stats().texturesPainted;
  // The same with an opaque panel over most of it: the covered tiles are never painted.
  Ui covered;
  covered.Box("world/sky", {0, 0, 720, 1280}, {1, 1, 1, 1});
  covered.Box("", {-10, 200, 740, 880}, {0.2f, 0.3f, 0.4f, 1});
  auto r2 = Software(720, 1280);
  covered.Render(*r2);
  EXPECT_LT(r2->stats().texturesPainted, all / 2);
}

// A tile is painted only as far as it shows: a thin strip first, and when a later frame shows
// all of it, the whole tile, with the art kit's pixels everywhere rather than the strip's.
TEST(RendererTest, ATilePaintedWhereAStripShowedIsRepaintedWhenMoreShows) {
  Ui strip, whole;
  strip.Box("world/sky", {0, 0, 720, 1280}, {1, 1, 1, 1});
  strip.Box("", {3, -10, 800, 1300}, {0.2f, 0.3f, 0.4f, 1});  // three columns of sky show
  whole.Box("world/sky", {0, 0, 720, 1280}, {1, 1, 1, 1});
  auto r = Software(720, 1280);
  strip.Render(*r);
  int64_t strips = r->stats().texturesPainted;
  whole.Render(*r);
  art::Pixels p = whole.Render(*r);
  art::Pixels want = art::PaintSprite("world/sky", 720, 1280);
  EXPECT_LE(WorstChannelDifference(p, want, 2, 3), 1);
  EXPECT_GT(strips, 0);
  // Each tile is painted at most twice: once as a strip, once whole.
  auto r2 = Software(720, 1280);
  whole.Render(*r2);
  EXPECT_LE(r->stats().texturesPainted, strips + r2->stats().texturesPainted);
}

// Pictures given back leave their space to the next ones, so a cache that keeps only a few
// pictures at a time holds a page or two however many it has painted.
TEST(RendererTest, AtlasSpaceGivenBackIsUsedAgain) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(sdl, nullptr);
  {
    platform::TextureAtlas atlas(sdl, 128, 4);
    std::vector<uint32_t> white(30 * 20, 0xffffffffu);
    std::vector<platform::TextureAtlas::Picture> kept;
    for (int i = 0; i < 200; ++i) {
      std::optional<platform::TextureAtlas::Picture> p = atlas.Store(white.data(), 30, 20, 120);
      ASSERT_TRUE(p);
      kept.push_back(*p);
      if (kept.size() > 8) {  // the oldest goes, as an LRU cache lets it go
        atlas.Release(kept.front());
        kept.erase(kept.begin());
      }
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_EQ(atlas.generation(), 1u);  // never emptied
    for (const auto& p : kept) EXPECT_TRUE(atlas.Valid(p));
    // After emptying, old pictures are stale and giving one back changes nothing.
    atlas.Reset();
    EXPECT_FALSE(atlas.Valid(kept.back()));
    atlas.Release(kept.back());
    EXPECT_TRUE(atlas.Store(white.data(), 30, 20, 120));
    EXPECT_EQ(atlas.pageCount(), 1u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}
