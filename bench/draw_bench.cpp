// Drawing: building the draw list of a full screen (the world of both houses and a canvas with 22
// panels shown) and drawing it at 720 x 1280 through the window back-end on SDL's offscreen video
// driver. Targets: the list in 200 us or less, a drawn frame in 3 ms or less.
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "backends/SdlWindowRenderer.h"
#include "backends/SoftwareRenderer.h"
#include "economy/UIManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "scene/GameWorld.h"

namespace {

using namespace engine;

constexpr int kPanels = 22;
constexpr const char* kFloorKinds[] = {"hot_tubs",     "sauna",    "mud_baths", "massage",
                                       "phyto_barrel", "spa_room", "solarium",  "yoga",
                                       "rest_room",    "shower",   "bathhouse", "pool"};

GameObject& UiObject(Scene& s, const char* name, GameObject* parent, Rect r) {
  GameObject& o = s.CreateUIObject(name, parent);
  o.rectTransform()->Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
  return o;
}

Image& AddImage(Scene& s, const char* sprite, GameObject* parent, Rect r, Color c = {1, 1, 1, 1}) {
  auto& img = UiObject(s, sprite, parent, r).AddComponent<Image>();
  img.sprite = sprite;
  img.color = c;
  return img;
}

Text& AddText(Scene& s, const std::string& text, GameObject* parent, Rect r, int size,
              bool bold = false) {
  auto& t = UiObject(s, "Text", parent, r).AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = bold;
  t.alignment = Text::Alignment::MiddleCenter;
  t.color = {0.25f, 0.2f, 0.15f, 1};
  return t;
}

// A screen of the size the game shows at once: the world of both houses (floor walls, places,
// their fronts, props, visitors, the floors' label canvases) and the main canvas with its title
// bar, the dimming overlay and 22 panels, every one shown.
void BuildScreen(Scene& s) {
  Scene::Batch batch(s);
  GameObject& cam = s.CreateObject("Main Camera");
  cam.transform().SetPosition({0, 3.9f, -10});
  cam.AddComponent<Camera>();
  for (int f = 0; f < 12; ++f) {
    float x = f < 5 ? 0 : 13.75f, y = static_cast<float>(f < 5 ? f : f - 5) * 2.6f;
    std::string kind = kFloorKinds[f];
    GameObject& floor = s.CreateObject("stage" + std::to_string(f));
    floor.transform().SetLocalPosition({x, y, 0});
    auto sprite = [&](const std::string& id, Vector2 at, Vector2 size, const char* layer,
                      int order) {
      GameObject& o = s.CreateObject(id, &floor);
      o.transform().SetLocalPosition({at.x, at.y, 0});
      auto& r = o.AddComponent<SpriteRenderer>();
      r.sprite = id;
      r.size = size;
      r.sortingLayer = layer;
      r.sortingOrder = order;
    };
    sprite("floor/" + kind + "/bg", {0, 0}, {7, 2.6f}, "Background", 0);
    sprite("world/floor_line", {0, -1.3f}, {7, 0.1f}, "Default", 1);
    for (int p = 0; p < 6; ++p) {
      Vector2 at{-1.5f + static_cast<float>(p % 3) * 1.6f, p < 3 ? 0.35f : -0.7f};
      sprite("floor/" + kind + "/place", at, {1.3f, 0.9f}, "spa", 4);
      sprite("floor/" + kind + "/place_top", at, {1.3f, 0.5f}, "spa", 8);
    }
    sprite("prop/desk", {-2.8f, -0.4f}, {0.8f, 0.6f}, "Default", 3);
    sprite("prop/plant", {3.0f, 0.6f}, {0.4f, 0.8f}, "Default", 3);
    for (int v = 0; v < 3; ++v) {
      GameObject& o = s.CreateObject("visitor", &floor);
      o.transform().SetLocalPosition({-2.0f + static_cast<float>(v) * 1.5f, -1.1f, 0});
      auto& skel = o.AddComponent<SkeletonAnimation>();
      skel.sortingLayer = "spa";
      skel.sortingOrder = 9 + v;
      skel.SetAnimation(std::to_string(v + 1) + "_visitor_gait_sad");
    }
    GameObject& labels = s.CreateUIObject("stage" + std::to_string(f) + "Canvas", &floor);
    auto& wc = labels.AddComponent<Canvas>();
    wc.SetRenderMode(Canvas::RenderMode::WorldSpace);
    labels.rectTransform()->SetSizeDelta({700, 260});
    labels.transform().SetLocalScale({0.01f, 0.01f, 1});
    AddText(s, "LEVEL " + std::to_string(f + 1), &labels, {20, 200, 200, 50}, 30, true);
    for (int p = 0; p < 3; ++p)
      AddImage(s, "world/plus_button", &labels, {150 + 160.0f * p, 120, 60, 60});
    AddImage(s, "ui/button_round", &labels, {620, 10, 70, 70});
  }

  GameObject& canvas = s.CreateUIObject("MainCanvas");
  canvas.AddComponent<Canvas>();
  GameObject& bar = AddImage(s, "ui/top_bar", &canvas, {0, 1160, 720, 120}).gameObject();
  AddImage(s, "icon/coin", &bar, {20, 30, 60, 60});
  AddText(s, "<b>12.5K</b>", &bar, {90, 30, 200, 60}, 40);
  AddImage(s, "icon/level", &bar, {400, 30, 60, 60});
  AddText(s, "Level <color=#FFD23F>7</color>", &bar, {470, 30, 200, 60}, 34);
  // The one dimming overlay behind open panels, then every panel open, each its own size so
  // the ones below show around the edges of the ones above.
  AddImage(s, "ui/overlay", &canvas, {0, 0, 720, 1280}, {1, 1, 1, 0.4f});
  for (int i = 0; i < kPanels; ++i) {
    GameObject& panel = UiObject(s, "Panel", &canvas, {0, 0, 720, 1280});
    panel.AddComponent<CanvasGroup>();
    float inset = static_cast<float>(i % 6) * 12, lift = static_cast<float>(i % 4) * 30;
    GameObject& body =
        AddImage(s, "ui/panel", &panel, {40 + inset, 200 + lift, 640 - 2 * inset, 860 - lift})
            .gameObject();
    AddImage(s, "ui/title_band", &body, {20, 760, 600, 90});
    AddText(s, "Panel " + std::to_string(i + 1), &body, {20, 760, 600, 90}, 44, true);
    AddImage(s, "ui/close", &body, {570, 790, 70, 70});
    for (int row = 0; row < 5; ++row) {
      float y = 620 - 120.0f * static_cast<float>(row);
      AddImage(s, "ui/panel_dark", &body, {20, y, 600, 110});
      AddImage(s, "icon/star", &body, {30, y + 15, 80, 80});
      AddText(s, "Reward " + std::to_string(row + 1), &body, {120, y + 55, 280, 45}, 30);
      AddText(s, "+" + std::to_string((row + 1) * 150), &body, {120, y + 10, 280, 45}, 26);
      GameObject& button = AddImage(s, row % 2 ? "ui/button_orange" : "ui/button_green", &body,
                                    {420, y + 20, 190, 70})
                               .gameObject();
      AddText(s, row % 2 ? "FREE" : "BUY", &button, {0, 0, 190, 70}, 30, true);
    }
    Image& progress = AddImage(s, "ui/bar_fill", &body, {40, 20, 560, 30});
    progress.fillMethod = Image::FillMethod::Horizontal;
    progress.SetFillAmount(0.4f + 0.02f * static_cast<float>(i));
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  Scene scene;
  BuildScreen(scene);
  scene.Tick(1.0 / 60);
  DrawList list;
  list.Build(scene, {720, 1280});
  for (auto _ : state) {
    list.Build(scene, {720, 1280});
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The real main scene with all 22 catalogue panels opened and settled: its draw list.
void BM_BuildDrawListMainScene(benchmark::State& state) {
  engine::LogCapture quiet;
  scene::GameWorld world;
  world.Run(0.5);
  for (auto* panel : UIManager::Instance()->Panels()) panel->SetPanelActive(true, false);
  UIManager::Instance()->ShowAllUI();
  // Panels of their own (level-up, upgrades, offline reward...) open through their bool too.
  for (engine::Animator* a : world.scene().FindObjectsOfType<engine::Animator>(true))
    for (const char* open : {"IsOpen", "isOpen", "IsShow", "isShow"}) a->SetBool(open, true);
  world.Run(2.0);  // the open animations finish
  DrawList list;
  list.Build(world.scene(), {720, 1280});
  for (auto _ : state) {
    list.Build(world.scene(), {720, 1280});
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
  state.counters["objects"] = static_cast<double>(world.scene().objectCount());
}
BENCHMARK(BM_BuildDrawListMainScene)->Unit(benchmark::kMicrosecond);

// One frame through the window back-end: the list drawn and presented. The first frame, which
// paints every sprite and glyph run into the caches, is not timed.
void BM_DrawWindowOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    platform::WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    std::string error;
    auto renderer = platform::CreateWindowRenderer(options, &error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
    } else {
      Scene scene;
      BuildScreen(scene);
      scene.Tick(1.0 / 60);
      DrawList list;
      auto size = renderer->OutputSize();
      list.Build(scene, {static_cast<float>(size.width), static_cast<float>(size.height)});
      renderer->Draw(list);
      for (auto _ : state) renderer->Draw(list);
      platform::Renderer::Stats stats = renderer->stats();
      state.counters["drawn"] = static_cast<double>(stats.commands);
      state.counters["quads"] = static_cast<double>(stats.copies);
      state.counters["calls"] = static_cast<double>(stats.drawCalls);
      state.counters["screens"] = stats.pixels / (static_cast<double>(size.width) * size.height);
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(renderer->windowId())), &info);
      state.SetLabel(std::string(info.name ? info.name : "?") + " renderer, " +
                     std::to_string(size.width) + "x" + std::to_string(size.height));
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawWindowOffscreen)->Unit(benchmark::kMillisecond);

// The software back-end (screenshots), for comparison; correctness, not speed, is its job.
void BM_DrawSoftware(benchmark::State& state) {
  std::string error;
  auto renderer = platform::CreateSoftwareRenderer(720, 1280, {}, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  Scene scene;
  BuildScreen(scene);
  scene.Tick(1.0 / 60);
  DrawList list;
  list.Build(scene, {720, 1280});
  renderer->Draw(list);
  for (auto _ : state) renderer->Draw(list);
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
