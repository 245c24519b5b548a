/*
 * Builds, in code, the object trees of the SDK's agent and its overlay screens, and registers each
 * builder under a template name. An overlay builder makes its own canvas with a fixed sorting
 * order, fills it with widgets and puts the controller component on an object below the root. Few
 * widgets are wired to their controllers here, so the object names are the main handle that other
 * code has on them: the tapper bot, for one, finds the consent window's button as "GN_PlayButton"
 * under "GDPR". Renaming an object can therefore break code elsewhere without a compile error.
 */
#include "scene/SdkTemplates.h"

#include "ads/BannerFonCustomization.h"
#include "art/Palette.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerEventRelay.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "platform/OverlayWidgets.h"
#include "sdk/AdController.h"
#include "sdk/BannerFonController.h"
#include "sdk/DebugAdVideo.h"
#include "sdk/DebugWindow.h"
#include "sdk/GDPRController.h"
#include "sdk/NoConnectionWindow.h"
#include "sdk/VeltrixAgent.h"

namespace {

namespace ui = platform::overlay;

// The orders are one stack, and a higher number draws over a lower one: the banner strip, then the
// test ads, the no-connection window, the consent window and, on top, the debug window. Keep the
// sequence when changing a value, or a window can end up hidden behind an ad.
constexpr int kBannerFonOrder = 29000;
constexpr int kTestAdOrder = 30000;
constexpr int kNoConnectionOrder = 30500;
constexpr int kConsentOrder = 30600;
// Above everything, the simulated phone's ads included: it is the developer's view of them.
constexpr int kDebugWindowOrder = 33000;
// The debug window is laid out at twice the reference resolution: its log texts use the rich-text
// sizes of the SDK's messages (a separator at 32, footnotes at 40, headings at 50), which read well
// beside a base size of 44 on such a canvas.
constexpr engine::Vector2 kDebugResolution{1440, 2560};
constexpr int kDebugBaseSize = 44;
// In units of the ordinary overlay canvas. The debug window's canvas is twice as fine, so the same
// strip takes 220 units there.
constexpr float kBannerHeight = 110;

// Copies the four channels unscaled, so both colour types must use the same range.
engine::Color ToColor(art::Rgba c) { return {c.r, c.g, c.b, c.a}; }

// The agent lives on a child of the returned root. This is the one builder that uses the parent it
// is given; the others ignore theirs and start from a canvas of their own.
engine::GameObject& BuildAgent(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject& root = scene.CreateObject("Veltrix", parent);
  engine::GameObject& agent = scene.CreateObject("VeltrixAgent", &root);
  // The agent's creation step runs before the ad controller's, which reads its settings.
  agent.AddComponent<VeltrixAgent>();
  agent.AddComponent<AdController>();
  return root;
}

// The strip, its fill, its top line and the plate of the test banner all hang under "Backdrop",
// which also carries both banner components.
engine::GameObject& BuildBannerFon(engine::Scene& scene, engine::GameObject*) {
  engine::GameObject& root = ui::Canvas(scene, "BannerFon", kBannerFonOrder);
  engine::GameObject& fon = scene.CreateUIObject("Backdrop", &root);
  engine::RectTransform& rect = *fon.rectTransform();
  // Both anchors lie on the bottom edge, one at each end, so a width delta of 0 means the full
  // width and only the height is a real size. The pivot at the bottom makes the strip grow upwards
  // from the screen's edge.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, kBannerHeight});
  auto& controller = fon.AddComponent<BannerFonController>();
  (void)controller;
  auto& custom = fon.AddComponent<BannerFonCustomization>();

  engine::GameObject& main = scene.CreateUIObject("GN_Main", &fon);
  main.rectTransform()->Stretch();
  auto& mainImage = main.AddComponent<engine::Image>();
  engine::GameObject& line = scene.CreateUIObject("GN_Line", &fon);
  // Pinned to the strip's top edge with the pivot at the top, so the line hangs down into the
  // strip and takes the uppermost 6 of its 110 units.
  line.rectTransform()->SetAnchorMin({0, 1});
  line.rectTransform()->SetAnchorMax({1, 1});
  line.rectTransform()->SetPivot({0.5f, 1});
  line.rectTransform()->SetSizeDelta({0, 6});
  auto& lineImage = line.AddComponent<engine::Image>();
  // Set only now because the two images are created after the component that refers to them.
  custom.UpLineImage = &lineImage;
  custom.MainImage = &mainImage;

  // At 90 units high the plate leaves 10 units of the 110-unit strip free above and below it.
  engine::GameObject& test =
      ui::Panel(scene, fon, "GN_TestBanner", {0.5f, 0.5f}, {640, 90}, "ui/plate").gameObject();
  ui::Label(scene, test, "Label", "Test banner", 30, {0.5f, 0.5f}, {600, 80},
            ToColor(art::palette::kCreamLight));
  return root;
}

// The canvas group sits on "Window", the parent of both the dim and the card, rather than on the
// canvas root.
engine::GameObject& BuildNoConnectionWindow(engine::Scene& scene, engine::GameObject*) {
  engine::GameObject& root = ui::Canvas(scene, "NetConnectionWindow", kNoConnectionOrder);
  engine::GameObject& window = scene.CreateUIObject("Window", &root);
  window.rectTransform()->Stretch();
  window.AddComponent<engine::CanvasGroup>();
  window.AddComponent<NoConnectionWindow>();
  ui::Backdrop(scene, window, "Dim", ToColor(art::WithAlpha(art::palette::kInk, 0.7f)));
  // In these calls the first pair is an anchor as a fraction of the parent and the second a size
  // in units. In this card, 520 high, the title's anchor of 0.80 lies 416 units above the bottom
  // edge.
  engine::GameObject& card =
      ui::Panel(scene, window, "Card", {0.5f, 0.52f}, {600, 520}).gameObject();
  ui::Label(scene, card, "Title", "No internet connection", 42, {0.5f, 0.80f}, {560, 80},
            ToColor(art::palette::kTealDeep));
  ui::Label(scene, card, "Text", "Please check your connection\nand try again.", 32, {0.5f, 0.52f},
            {560, 140}, ToColor(art::palette::kInk));
  ui::Button(scene, card, "GN_PlayButton", "OK", {0.5f, 0.18f}, "ui/button_green", {300, 96});
  return root;
}

// One screen serves both kinds of test ad: two full-size groups, rewarded and interstitial, lie
// over a shared backdrop and share the placement line. The builder hides neither group.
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
  // The shared placement line is centred at 0.6 of the screen, which is 768 on a canvas 1280 high.
  // This title is centred near 830 and the rewarded card's near 914, so resizing or moving either
  // card means checking that line again.
  ui::Label(scene, iCard, "Title", "Test interstitial", 44, {0.5f, 0.84f}, {580, 80}, title);
  ui::Button(scene, iCard, "GN_CloseInter", "Close", {0.5f, 0.2f}, "ui/button_green");

  // Shown on both screens, under the title.
  ui::Label(scene, screen, "GN_Placement", "", 30, {0.5f, 0.6f}, {580, 50},
            ToColor(art::palette::kOrange));
  return root;
}

// The card holds the notice, a tappable policy link and a single button that accepts.
engine::GameObject& BuildConsentWindow(engine::Scene& scene, engine::GameObject*) {
  engine::GameObject& root = ui::Canvas(scene, "GDPR", kConsentOrder);
  engine::GameObject& window = scene.CreateUIObject("Window", &root);
  window.rectTransform()->Stretch();
  window.AddComponent<engine::CanvasGroup>();
  ui::Backdrop(scene, window, "Dim", ToColor(art::WithAlpha(art::palette::kInk, 0.7f)));
  engine::GameObject& card =
      ui::Panel(scene, window, "Card", {0.5f, 0.5f}, {620, 780}).gameObject();
  ui::Label(scene, card, "Title", "Your privacy", 44, {0.5f, 0.88f}, {560, 80},
            ToColor(art::palette::kTealDeep));
  engine::Text& body = ui::Label(
      scene, card, "Text",
      "We and our advertising partners use data from this device to show you ads and to learn "
      "how the game is played. By playing you agree to this.",
      28, {0.5f, 0.6f}, {540, 280}, ToColor(art::palette::kInk));
  body.bold = false;
  engine::Text& link = ui::Label(scene, card, "GN_PrivacyLink", "Read our Privacy Policy", 30,
                                 {0.5f, 0.36f}, {480, 60}, ToColor(art::palette::kWaterDeep));
  link.raycastTarget = true;  // the link takes taps
  // The handler calls a static function and captures nothing, so it holds no pointer to this
  // window.
  link.gameObject().AddComponent<engine::PointerEventRelay>().AddEntry(
      engine::PointerEventRelay::EntryType::PointerClick, [] { GDPRController::OpenPP(); });
  ui::Button(scene, card, "GN_PlayButton", "Play", {0.5f, 0.15f}, "ui/button_green", {360, 100});
  engine::Image& check = ui::Panel(scene, card, "GN_Check", {0.82f, 0.15f}, {84, 84}, "ui/check");
  // The check mark overlaps the button: on the 620-wide card the button ends at 490 and the mark
  // begins near 466. Without this line the mark could take the taps that land on the shared part.
  check.raycastTarget = false;
  // Added last, when the texts, the link and the button already exist below the window.
  window.AddComponent<GDPRController>();
  return root;
}

// A button of the debug window: a picture and a caption that answer the release of a press
// (no Button component: the window binds the pointer release relay, and the Back key's search for
// close buttons leaves "GN_Open-Close" alone).
engine::GameObject& DebugButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                std::string caption, engine::Vector2 anchor, engine::Vector2 size,
                                std::string sprite, std::string captionName = "Label") {
  engine::GameObject& o =
      ui::Panel(scene, parent, std::move(name), anchor, size, std::move(sprite)).gameObject();
  o.AddComponent<engine::PointerEventRelay>();
  // The caption box is the button less 24 units in width and 8 in height, and the text shrinks
  // from 40 down to 20 to fit it. A 380 by 100 button gives a box of 356 by 92.
  engine::Text& label = ui::Label(scene, o, std::move(captionName), std::move(caption), 40,
                                  {0.5f, 0.5f}, {size.x - 24, size.y - 8}, engine::Color::White());
  label.bestFit = true;
  label.bestFitMin = 20;
  label.bestFitMax = 40;
  return o;
}

// A scrolled well holding one rich text, anchored at its top so that new entries at the head of
// a log show first.
engine::Text& DebugScroll(engine::Scene& scene, engine::GameObject& parent, std::string textName,
                          float top) {
  engine::GameObject& well = scene.CreateUIObject("Scroll", &parent);
  // `top` is the height kept free above the well for a tab's own controls; 0 gives the well the
  // whole tab.
  well.rectTransform()->Stretch(0, 0, 0, top);
  well.AddComponent<engine::Image>().sprite = "ui/panel_dark";
  auto& scroll = well.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  engine::GameObject& content = scene.CreateUIObject(std::move(textName), &well);
  engine::RectTransform& rect = *content.rectTransform();
  // Pinned to the well's top edge with the pivot there too, so a greater height extends the text
  // downwards and its first line stays put. The width is the well's less 56 units, 28 on each
  // side; 200 is just the height it is built with.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-56, 200});
  rect.SetAnchoredPosition({0, -20});
  auto& text = content.AddComponent<engine::Text>();
  text.fontSize = kDebugBaseSize;
  text.color = ToColor(art::palette::kInk);
  // Touches pass through the text to the well behind it, which carries the image and the scroll
  // rect.
  text.raycastTarget = false;
  scroll.content = &rect;
  return text;
}

// "VeltrixDebug" holds two siblings: "GN_Window", with the dim, the card and the tabs, and the
// open button. Keeping the button outside "GN_Window" lets it stay on screen while the window is
// hidden.
engine::GameObject& BuildDebugWindow(engine::Scene& scene, engine::GameObject*) {
  engine::GameObject& root = ui::Canvas(scene, "DebugWindow", kDebugWindowOrder);
  // Replaces the resolution the shared canvas helper works with; the sizes below are in these
  // finer units.
  root.GetComponent<engine::Canvas>()->SetReferenceResolution(kDebugResolution);
  engine::GameObject& self = scene.CreateUIObject("VeltrixDebug", &root);
  self.rectTransform()->Stretch();
  engine::Color title = ToColor(art::palette::kTealDeep);
  engine::Color ink = ToColor(art::palette::kInk);

  engine::GameObject& window = scene.CreateUIObject("GN_Window", &self);
  window.rectTransform()->Stretch();
  ui::Backdrop(scene, window, "Dim", ToColor(art::WithAlpha(art::palette::kInk, 0.55f)));
  // The card leaves the bottom left corner to the open button, above the banner.
  engine::GameObject& card =
      ui::Panel(scene, window, "Card", {0.5f, 0.5f}, {1380, 2070}, "ui/panel").gameObject();
  // On a canvas 2560 high, a card of 2070 raised by 115 has its bottom edge at 360, which clears
  // the open button's top at 344.
  card.rectTransform()->SetAnchoredPosition({0, 115});
  ui::Label(scene, card, "Title", "Veltrix SDK", 64, {0.27f, 0.955f}, {640, 90}, title);
  engine::Text& version =
      ui::Label(scene, card, "GN_VersionText", "", 40, {0.77f, 0.955f}, {560, 110}, ink);
  version.bold = false;
  version.alignment = engine::Text::Alignment::MiddleRight;

  const char* tabNames[4] = {"Info", "Ads", "Analytics", "Remote"};
  // Objects are numbered from 1, "GN_Tab_1" to "GN_Tab_4", in the same order as the four tab
  // windows built below. The anchors step by 0.24 of the 1380-wide card, about 331 units, which
  // leaves some 21 between tabs 310 wide.
  for (int i = 0; i < 4; ++i) {
    engine::Image& tab = ui::Panel(scene, card, "GN_Tab_" + std::to_string(i + 1),
                                   {0.14f + 0.24f * static_cast<float>(i), 0.9f}, {310, 110});
    // Tabs do carry a Button component, unlike the buttons made by DebugButton.
    tab.gameObject().AddComponent<engine::Button>();
    ui::Label(scene, tab.gameObject(), "Label", tabNames[i], 42, {0.5f, 0.5f}, {290, 90}, ink);
  }

  // The four tab windows cover the same area of the card, so they lie on top of one another. With
  // a size delta of 0 the anchors alone set that area; its top at 0.865 stays just below the tab
  // row.
  auto tabWindow = [&](const char* name) -> engine::GameObject& {
    engine::GameObject& w = scene.CreateUIObject(name, &card);
    w.rectTransform()->SetAnchorMin({0.03f, 0.025f});
    w.rectTransform()->SetAnchorMax({0.97f, 0.865f});
    w.rectTransform()->SetSizeDelta({0, 0});
    return w;
  };

  engine::GameObject& info = tabWindow("GN_InfoWindow");
  engine::Text& token =
      ui::Label(scene, info, "GN_FirebaseToken", "...", 34, {0.33f, 0.96f}, {820, 90}, ink);
  token.bold = false;
  token.richText = false;  // a token is shown as it is
  // A long token shrinks from 34 down to 18 to stay inside its box beside the copy button.
  token.bestFit = true;
  token.bestFitMin = 18;
  token.bestFitMax = 34;
  DebugButton(scene, info, "GN_CopyToken", "Copy token", {0.83f, 0.96f}, {380, 100},
              "ui/button_blue");
  DebugButton(scene, info, "GN_MAXDebugger", "Ad debugger", {0.23f, 0.885f}, {520, 100},
              "ui/button_blue");
  DebugButton(scene, info, "GN_ConsentFlow", "Consent flow", {0.73f, 0.885f}, {520, 100},
              "ui/button_green");
  // The tab is about 1739 units high, so the button row at 0.885 ends some 250 below its top; 260
  // starts the log just under it. Move the two together.
  DebugScroll(scene, info, "GN_InfoMainText", 260);

  engine::GameObject& ads = tabWindow("GN_AdsWindow");
  DebugScroll(scene, ads, "GN_AdsMainText", 0);
  engine::GameObject& analytics = tabWindow("GN_AnalyticsWindow");
  DebugScroll(scene, analytics, "GN_AnalytMainText", 0);
  engine::GameObject& remote = tabWindow("GN_RCWindow");
  // The caption gets a name of its own here in place of the default "Label", so that it can be
  // told apart from other captions.
  DebugButton(scene, remote, "GN_UpdateButton", "Request data", {0.5f, 0.955f}, {640, 110},
              "ui/button_green", "GN_UpdateMainText");
  // The button above ends about 133 units below the tab's top, so 150 clears it.
  DebugScroll(scene, remote, "GN_RCMainText", 150);

  // The open button stays on screen at the bottom left, above the banner: clear of the game's
  // title bar and of the corners and the centre where the hidden gesture is tapped.
  engine::GameObject& open =
      DebugButton(scene, self, "GN_Open-Close", "Open", {0, 0}, {250, 96}, "ui/plate", "GN_BtText");
  // With the pivot on the left edge at half height, the button starts 12 units from the screen's
  // side and spans 248 to 344 in height, between the banner's 220 and the card's 360.
  open.rectTransform()->SetAnchoredPosition({12, 296});
  open.rectTransform()->SetPivot({0, 0.5f});
  engine::Image& mark = ui::Panel(scene, open, "GN_AlertMark", {1, 1}, {48, 48}, "ui/badge");
  // The badge lies over the button's corner and must not take the button's touches.
  mark.raycastTarget = false;

  // Added after the whole tree, so the window's objects exist by the time its component does.
  self.AddComponent<DebugWindow>();
  return root;
}
}  // namespace

// The names are keys that must match the instantiating code exactly. A key may differ from the
// name of the root it builds: "Debug/DebugWindow" makes a canvas called "DebugWindow".
void RegisterSdkTemplates(engine::Scene& scene) {
  scene.RegisterTemplate("Veltrix", BuildAgent);
  scene.RegisterTemplate("BannerFon", BuildBannerFon);
  scene.RegisterTemplate("NetConnectionWindow", BuildNoConnectionWindow);
  scene.RegisterTemplate("Debug/DebugVideoAds", BuildDebugVideoAds);
  scene.RegisterTemplate("GDPR", BuildConsentWindow);
  scene.RegisterTemplate("Debug/DebugWindow", BuildDebugWindow);
}
