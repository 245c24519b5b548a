#include "scene/SdkTemplates.h"

#include "ads/BannerFonCustomization.h"
#include "art/Palette.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/OverlayWidgets.h"
#include "sdk/AdController.h"
#include "sdk/BannerFonController.h"
#include "sdk/DebugAdVideo.h"
#include "sdk/NoConnectionWindow.h"
#include "sdk/VeltrixAgent.h"

namespace {

namespace ui = platform::overlay;

constexpr int kBannerFonOrder = 29000;
constexpr int kTestAdOrder = 30000;
constexpr int kNoConnectionOrder = 30500;
constexpr float kBannerHeight = 110;

engine::Color ToColor(art::Rgba c) { return {c.r, c.g, c.b, c.a}; }

engine::GameObject& BuildAgent(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject& root = scene.CreateObject("Veltrix", parent);
  engine::GameObject& agent = scene.CreateObject("VeltrixAgent", &root);
  // The agent's creation step runs before the ad controller's, which reads its settings.
  agent.AddComponent<VeltrixAgent>();
  agent.AddComponent<AdController>();
  return root;
}

engine::GameObject& BuildBannerFon(engine::Scene& scene, engine::GameObject*) {
  engine::GameObject& root = ui::Canvas(scene, "BannerFon", kBannerFonOrder);
  engine::GameObject& fon = scene.CreateUIObject("Backdrop", &root);
  engine::RectTransform& rect = *fon.rectTransform();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, kBannerHeight};
  auto& controller = fon.AddComponent<BannerFonController>();
  (void)controller;
  auto& custom = fon.AddComponent<BannerFonCustomization>();

  engine::GameObject& main = scene.CreateUIObject("GN_Main", &fon);
  main.rectTransform()->Stretch();
  auto& mainImage = main.AddComponent<engine::Image>();
  engine::GameObject& line = scene.CreateUIObject("GN_Line", &fon);
  line.rectTransform()->anchorMin = {0, 1};
  line.rectTransform()->anchorMax = {1, 1};
  line.rectTransform()->pivot = {0.5f, 1};
  line.rectTransform()->sizeDelta = {0, 6};
  auto& lineImage = line.AddComponent<engine::Image>();
  custom.UpLineImage = &lineImage;
  custom.MainImage = &mainImage;

  engine::GameObject& test =
      ui::Panel(scene, fon, "GN_TestBanner", {0.5f, 0.5f}, {640, 90}, "ui/plate").gameObject();
  ui::Label(scene, test, "Label", "Test banner", 30, {0.5f, 0.5f}, {600, 80},
            ToColor(art::palette::kCreamLight));
  return root;
}

engine::GameObject& BuildNoConnectionWindow(engine::Scene& scene, engine::GameObject*) {
  engine::GameObject& root = ui::Canvas(scene, "NetConnectionWindow", kNoConnectionOrder);
  engine::GameObject& window = scene.CreateUIObject("Window", &root);
  window.rectTransform()->Stretch();
  window.AddComponent<engine::CanvasGroup>();
  window.AddComponent<NoConnectionWindow>();
  ui::Backdrop(scene, window, "Dim", ToColor(art::WithAlpha(art::palette::kInk, 0.7f)));
  engine::GameObject& card =
      ui::Panel(scene, window, "Card", {0.5f, 0.52f}, {600, 520}).gameObject();
  ui::Label(scene, card, "Title", "No internet connection", 42, {0.5f, 0.80f}, {560, 80},
            ToColor(art::palette::kTealDeep));
  ui::Label(scene, card, "Text", "Please check your connection\nand try again.", 32, {0.5f, 0.52f},
            {560, 140}, ToColor(art::palette::kInk));
  ui::Button(scene, card, "GN_PlayButton", "OK", {0.5f, 0.18f}, "ui/button_green", {300, 96});
  return root;
}

engine::GameObject& BuildDebugVideoAds(engine::Scene& scene, engine::GameObject*) {
  engine::GameObject& root = ui::Canvas(scene, "DebugVideoAds", kTestAdOrder);
  engine::GameObject& screen = scene.CreateUIObject("TestAdScreen", &root);
  screen.rectTransform()->Stretch();
  screen.AddComponent<DebugAdVideo>();
  ui::Backdrop(scene, screen, "Backdrop", ToColor(art::WithAlpha(art::palette::kInk, 0.92f)));
  engine::Color title = ToColor(art::palette::kTealDeep);
  engine::Color ink = ToColor(art::palette::kInk);

  engine::GameObject& rewarded = scene.CreateUIObject("GN_RewardVideo", &screen);
  rewarded.rectTransform()->Stretch();
  engine::GameObject& rCard =
      ui::Panel(scene, rewarded, "Card", {0.5f, 0.5f}, {620, 720}).gameObject();
  ui::Label(scene, rCard, "Title", "Test rewarded video", 44, {0.5f, 0.88f}, {580, 80}, title);
  ui::Label(scene, rCard, "Hint", "Close with or without the reward", 28, {0.5f, 0.55f}, {580, 50},
            ink);
  ui::Button(scene, rCard, "GN_CloseTrue", "Close with reward", {0.5f, 0.34f}, "ui/button_green");
  ui::Button(scene, rCard, "GN_CloseFalse", "Close without reward", {0.5f, 0.16f},
             "ui/button_grey");

  engine::GameObject& inter = scene.CreateUIObject("GN_InterstitialVideo", &screen);
  inter.rectTransform()->Stretch();
  engine::GameObject& iCard =
      ui::Panel(scene, inter, "Card", {0.5f, 0.5f}, {620, 560}).gameObject();
  ui::Label(scene, iCard, "Title", "Test interstitial", 44, {0.5f, 0.84f}, {580, 80}, title);
  ui::Button(scene, iCard, "GN_CloseInter", "Close", {0.5f, 0.2f}, "ui/button_green");

  // Shown on both screens, under the title.
  ui::Label(scene, screen, "GN_Placement", "", 30, {0.5f, 0.6f}, {580, 50},
            ToColor(art::palette::kOrange));
  return root;
}

}  // namespace

void RegisterSdkTemplates(engine::Scene& scene) {
  scene.RegisterTemplate("Veltrix", BuildAgent);
  scene.RegisterTemplate("BannerFon", BuildBannerFon);
  scene.RegisterTemplate("NetConnectionWindow", BuildNoConnectionWindow);
  scene.RegisterTemplate("Debug/DebugVideoAds", BuildDebugVideoAds);
}
