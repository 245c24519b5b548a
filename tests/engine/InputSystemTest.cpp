#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/InputSystem.h"
#include "engine/PointerEventRelay.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

struct TapCounter : Component {
  int taps = 0;
  void OnTap() override { ++taps; }
};

// A camera at the origin (the view spans x −3.6..3.6, y −6.4..6.4, like the canvas 720 × 1280),
// four sorting layers, a screen canvas, and a world collider on the back layer that covers the view
// and everything above and below it.
struct World {
  Scene scene;
  InputSystem input{scene};
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  GameObject& canvas = scene.CreateUIObject("Canvas");
  Canvas& canvasComponent = canvas.AddComponent<Canvas>();
  TapCounter& ground = Collider("Ground", {0, 0}, {7.2f, 100}, "Back", 0);

  World() {
    cameraObject.transform().SetPosition({0, 0, -10});
    scene.SetInputStage([this](Scene&) { input.Dispatch(); });
    int order = 0;
    for (const char* layer : {"Back", "Default", "Front", "Labels"})
      scene.sortingLayers().Register(layer, order++);
  }

  TapCounter& Collider(const char* name, Vector2 at, Vector2 size, const char* layer, int order) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sortingLayer = layer;
    sprite.sortingOrder = order;
    o.AddComponent<BoxCollider2D>().size = size;
    return o.AddComponent<TapCounter>();
  }

  // An image of `size` centred at canvas point `at`.
  GameObject& Panel(const char* name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateUIObject(name, parent ? parent : &canvas);
    o.rectTransform()->Place({0, 0}, size, at);
    o.AddComponent<Image>();
    return o;
  }

  Button& ButtonAt(const char* name, Vector2 at, int& clicks, GameObject* parent = nullptr) {
    GameObject& o = Panel(name, at, {200, 100}, parent);
    auto& b = o.AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }

  void Frame() { scene.Tick(1.0 / 60); }
  void Pointer(PointerEvent::Type type, Vector2 canvasPoint) {
    input.Queue({type, Canvas::CanvasToWindow(canvasPoint, {720, 1280}), 0});
  }
};

TEST(InputSystemTest, UiTakesTapsBeforeTheWorld) {
  World w;
  int clicks = 0;
  w.ButtonAt("Button", {360, 640}, clicks);
  w.input.TapCanvas({360, 640});
  w.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.ground.taps, 0);

  w.input.TapCanvas({100, 100});  // beside the button: the world
  w.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.ground.taps, 1);

  w.input.TapWorld({0, 0});  // a bot's world tap at the button's spot meets the button too
  w.Frame();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(w.ground.taps, 1);
}

TEST(InputSystemTest, FadeGroupsAndTapTargetsDecideWhoHearsATap) {
  struct Case {
    const char* what;
    std::function<void(World&, GameObject& group, Button& button)> setup;
    int clicks, worldTaps;
  };
  const std::vector<Case> cases = {
      {"plain", [](World&, GameObject&, Button&) {}, 1, 0},
      {"group not interactable: blocks, no click",
       [](World&, GameObject& g, Button&) { g.AddComponent<CanvasGroup>().interactable = false; },
       0, 0},
      {"faded group letting taps pass",
       [](World&, GameObject& g, Button&) {
         auto& cg = g.AddComponent<CanvasGroup>();
         cg.SetAlpha(0);
         cg.blocksRaycasts = false;
       },
       0, 1},
      {"button not interactable: blocks, no click",
       [](World&, GameObject&, Button& b) { b.interactable = false; }, 0, 0},
      {"graphic no tap target",
       [](World&, GameObject&, Button& b) {
         b.gameObject().GetComponent<Image>()->raycastTarget = false;
       },
       0, 1},
      {"panel scaled to nothing",
       [](World&, GameObject& g, Button&) {
         g.transform().SetLocalScale({0, 0, 1});
       },
       0, 1},
      {"blocking sibling on top",
       [](World& w, GameObject&, Button&) {
         w.Panel("Blocker", {360, 640}, {720, 1280});
       },
       0, 0},
      {"blocking canvas on top, though created first",
       [](World& w, GameObject&, Button&) {
         w.canvasComponent.sortingOrder = -1;
         GameObject& top = w.scene.CreateUIObject("Top");
         top.AddComponent<Canvas>();
         w.Panel("Blocker", {360, 640}, {720, 1280}, &top);
       },
       0, 0},
      // The walk skips what a group blocks, unless a group below ignores its parents.
      {"blocking group, the button's own group ignoring it",
       [](World&, GameObject& g, Button& b) {
         g.AddComponent<CanvasGroup>().blocksRaycasts = false;
         b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
       },
       1, 0},
      {"blocking group, the ignoring group disabled",
       [](World&, GameObject& g, Button& b) {
         g.AddComponent<CanvasGroup>().blocksRaycasts = false;
         auto& own = b.gameObject().AddComponent<CanvasGroup>();
         own.ignoreParentGroups = true;
         own.SetEnabled(false);
       },
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    int clicks = 0;
    GameObject& group = w.Panel("Group", {360, 640}, {400, 400});
    group.GetComponent<Image>()->raycastTarget = false;
    Button& b = w.ButtonAt("Button", {200, 200}, clicks, &group);
    c.setup(w, group, b);
    w.input.TapCanvas({360, 640});
    w.Frame();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(w.ground.taps, c.worldTaps);
  }
}

// A world tap's release reuses its press's miss only when the press ran no code: a field that
// stops editing at the press may open a panel over the point, which then takes the release.
TEST(InputSystemTest, AWorldTapSeesWhatItsPressOpened) {
  World w;
  GameObject& fieldObject = w.Panel("Field", {360, 1100}, {300, 80});
  auto& field = fieldObject.AddComponent<InputField>();
  w.input.TapCanvas({360, 1100});
  w.Frame();
  ASSERT_TRUE(field.isFocused());
  field.onEndEdit.AddListener([&w](const std::string&) {
    w.Panel("Cover", {360, 640}, {720, 400});
  });
  w.input.TapWorld({0, 0});
  w.Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(w.ground.taps, 0);
  w.input.TapWorld({0, -5});  // below the cover: the world
  w.Frame();
  EXPECT_EQ(w.ground.taps, 1);
}

TEST(InputSystemTest, WorldTapsGoToTheColliderDrawnOnTop) {
  World w;
  TapCounter& low = w.Collider("Low", {0, 0}, {2, 2}, "Default", 30);
  TapCounter& high = w.Collider("High", {0, 0}, {2, 2}, "Front", 0);
  TapCounter& twin = w.Collider("Twin", {0, 0}, {2, 2}, "Front", 0);  // equal key, drawn later
  TapCounter& off = w.Collider("Off", {0, 0}, {2, 2}, "Labels", 0);
  off.gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);

  w.input.TapWorld({0.5f, 0.5f});
  w.Frame();
  EXPECT_EQ(low.taps + high.taps + off.taps + w.ground.taps, 0);
  EXPECT_EQ(twin.taps, 1);

  twin.gameObject().SetActive(false);
  w.input.TapWorld({0.5f, 0.5f});
  w.Frame();
  EXPECT_EQ(high.taps, 1);

  w.input.TapWorld({0, 40});  // above the view: straight to the world, as if scrolled there
  w.Frame();
  EXPECT_EQ(w.ground.taps, 1);
}

// A collider under a turned, scaled parent and away from z = 0 takes taps exactly over its box.
TEST(InputSystemTest, AWorldTapMeetsTheColliderBoxWhereItsTransformsPutIt) {
  World w;
  GameObject& holder = w.scene.CreateObject("Holder");
  holder.transform().SetLocalPosition({1, -1, 3});
  holder.transform().SetLocalScale({2, 0.5f, 1});
  holder.transform().SetLocalRotationZ(90);
  TapCounter& box = w.Collider("Box", {0, 0}, {1, 2}, "Front", 0);
  box.gameObject().SetParent(&holder, false);
  box.transform().SetLocalPosition({0.25f, 0, 4});
  // In the world the box spans x 0.5..1.5 and y -1.5..0.5 (its 1 x 2 box, a quarter of a unit
  // off its centre, scaled by 2 x 0.5 and then turned a quarter about the holder).
  struct Case {
    Vector2 at;
    bool hits;
  } cases[] = {{{1, -0.5f}, true},     {{0.55f, 0.45f}, true}, {{1.45f, -1.45f}, true},
               {{0.4f, -0.5f}, false}, {{1.6f, -0.5f}, false}, {{1, 0.6f}, false},
               {{1, -1.6f}, false}};
  for (const Case& c : cases) {
    int before = box.taps;
    w.input.TapWorld(c.at);
    w.Frame();
    EXPECT_EQ(box.taps - before, c.hits ? 1 : 0) << c.at.x << ", " << c.at.y;
  }
  // Scaled to nothing, the box holds no point.
  holder.transform().SetLocalScale({2, 0, 1});
  w.input.TapWorld({1, -0.5f});
  w.Frame();
  EXPECT_EQ(box.taps, 3);
}

TEST(InputSystemTest, DraggingTheWorldScrollsTheCameraAndNeverTaps) {
  World w;
  // Without bounds a drag moves nothing, and still is no tap.
  w.Pointer(PointerEvent::Type::Down, {360, 300});
  w.Pointer(PointerEvent::Type::Move, {360, 500});
  w.Pointer(PointerEvent::Type::Up, {360, 500});
  w.Frame();
  EXPECT_EQ(w.camera.transform().position().y, 0);
  EXPECT_EQ(w.ground.taps, 0);

  w.input.SetCameraScrollBounds(-5, 10);
  // 200 canvas units up is 2 world units (12.8 per 1280): the view follows the finger down.
  w.Pointer(PointerEvent::Type::Down, {360, 300});
  w.Pointer(PointerEvent::Type::Move, {360, 400});
  w.Pointer(PointerEvent::Type::Move, {360, 500});
  w.Frame();
  EXPECT_FLOAT_EQ(w.camera.transform().position().y, -2);
  w.Pointer(PointerEvent::Type::Move, {360, 1200});
  w.Pointer(PointerEvent::Type::Up, {360, 1200});
  w.Frame();
  EXPECT_FLOAT_EQ(w.camera.transform().position().y, -5);  // clamped
  EXPECT_EQ(w.ground.taps, 0);

  // A wobble within the threshold is still a tap.
  w.Pointer(PointerEvent::Type::Down, {360, 300});
  w.Pointer(PointerEvent::Type::Move, {365, 306});
  w.Pointer(PointerEvent::Type::Up, {365, 306});
  w.Frame();
  EXPECT_EQ(w.ground.taps, 1);
  EXPECT_FLOAT_EQ(w.camera.transform().position().y, -5);

  w.Pointer(PointerEvent::Type::Down, {360, 300});  // a cancelled press taps nothing
  w.input.Queue({PointerEvent::Type::Cancel, {360, 980}, 0});
  w.Frame();
  EXPECT_EQ(w.ground.taps, 1);
}

// Every drag over the world scrolls it, wherever it starts: on an overlay or a button of a world
// canvas too; a tap there still goes to what it hits. A drag on a screen panel scrolls nothing.
TEST(InputSystemTest, DragsStartingOnAWorldCanvasScrollTheWorldToo) {
  World w;
  w.input.SetCameraScrollBounds(-5, 10);
  GameObject& wc = w.scene.CreateUIObject("FloorCanvas");
  auto& canvas = wc.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
  canvas.sortingLayer = "Labels";
  RectTransform& rt = *wc.rectTransform();
  rt.SetSizeDelta({720, 1280});
  rt.SetLocalScale({0.01f, 0.01f, 1});
  w.Panel("LockOverlay", {360, 640}, {720, 1280}, &wc);  // takes taps, handles none
  int clicks = 0, panelClicks = 0;
  Button& upgrade = w.ButtonAt("Upgrade", {360, 300}, clicks, &wc);
  w.ButtonAt("ScreenPanel", {360, 1000}, panelClicks);

  for (Vector2 from : {Vector2{360, 640}, Vector2{360, 300}}) {  // the overlay, the button
    float before = w.camera.transform().position().y;
    w.Pointer(PointerEvent::Type::Down, from);
    w.Pointer(PointerEvent::Type::Move, from + Vector2{0, -100});
    w.Pointer(PointerEvent::Type::Move, from + Vector2{0, -200});
    w.Pointer(PointerEvent::Type::Up, from + Vector2{0, -200});
    w.Frame();
    EXPECT_FLOAT_EQ(w.camera.transform().position().y, before + 2) << from.y;
  }
  EXPECT_EQ(clicks, 0);  // a drag is no click
  EXPECT_EQ(w.ground.taps, 0);

  // The camera is 4 units up now; the button is still where its canvas puts it.
  w.input.TapWorld(
      WorldCanvasToWorld(canvas, upgrade.gameObject().rectTransform()->CanvasRect().center()));
  w.Frame();
  EXPECT_EQ(clicks, 1);

  float before = w.camera.transform().position().y;
  w.Pointer(PointerEvent::Type::Down, {360, 1000});
  w.Pointer(PointerEvent::Type::Move, {360, 800});
  w.Pointer(PointerEvent::Type::Up, {360, 800});
  w.Frame();
  EXPECT_FLOAT_EQ(w.camera.transform().position().y, before);
}

TEST(InputSystemTest, PressAndReleaseMustMeetOnTheSameButton) {
  World w;
  int clicks = 0, other = 0;
  Button& b = w.ButtonAt("Button", {360, 640}, clicks);
  w.ButtonAt("Other", {360, 200}, other);
  auto& relay = b.gameObject().AddComponent<PointerEventRelay>();
  std::vector<std::string> heard;
  relay.AddEntry(PointerEventRelay::EntryType::PointerDown, [&] { heard.push_back("down"); });
  relay.AddEntry(PointerEventRelay::EntryType::PointerUp, [&] { heard.push_back("up"); });
  relay.AddEntry(PointerEventRelay::EntryType::PointerClick, [&] { heard.push_back("click"); });

  w.Pointer(PointerEvent::Type::Down, {360, 640});
  w.Frame();
  EXPECT_TRUE(b.pressed());
  w.Pointer(PointerEvent::Type::Move, {360, 200});  // off the button, onto another
  w.Pointer(PointerEvent::Type::Up, {360, 200});
  w.Frame();
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(clicks + other, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));

  heard.clear();
  w.Pointer(PointerEvent::Type::Down, {360, 640});
  w.Pointer(PointerEvent::Type::Move, {360, 200});  // away and back: still a click
  w.Pointer(PointerEvent::Type::Up, {300, 650});
  w.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(w.ground.taps, 0);
}

TEST(InputSystemTest, DraggingAScrollViewIsNoClick) {
  World w;
  GameObject& view = w.Panel("View", {360, 640}, {400, 400});
  auto& scroll = view.AddComponent<ScrollRect>();
  GameObject& content = w.scene.CreateUIObject("Content", &view);
  content.rectTransform()->Place({0.5f, 0.5f}, {400, 1200});
  scroll.content = content.rectTransform();
  scroll.horizontal = false;
  scroll.SetVerticalNormalizedPosition(1);
  int clicks = 0, hidden = 0;
  w.ButtonAt("Item", {200, 1000}, clicks, &content);  // at the view's centre
  w.ButtonAt("Below", {200, 400}, hidden, &content);  // scrolled out of the view, at y 40

  w.Pointer(PointerEvent::Type::Down, {360, 640});
  w.Pointer(PointerEvent::Type::Move, {360, 700});
  w.Pointer(PointerEvent::Type::Up, {360, 700});
  w.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(scroll.verticalNormalizedPosition(), 1);

  w.input.TapCanvas({360, 640 + 60});  // the item moved up with the content
  w.Frame();
  EXPECT_EQ(clicks, 1);

  w.input.TapCanvas({360, 100});  // where "Below" lies, outside the viewport: the world's
  w.Frame();
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(w.ground.taps, 1);
}

// A screen canvas laid out at twice the reference resolution is drawn over the same area, so a
// finger hits it in its own units, and drags move its scroll views in those units.
TEST(InputSystemTest, ACanvasWithItsOwnResolutionIsHitWhereItIsDrawn) {
  World w;
  GameObject& big = w.scene.CreateUIObject("BigCanvas");
  Canvas& canvas = big.AddComponent<Canvas>();
  canvas.sortingOrder = 10;
  canvas.SetReferenceResolution({1440, 2560});
  int clicks = 0;
  w.ButtonAt("Button", {1200, 2400}, clicks, &big);  // the top right corner, in its units
  w.input.TapCanvas({600, 1200});
  w.Frame();
  EXPECT_EQ(clicks, 1);
  w.input.TapCanvas({1200 / 4.0f, 2400 / 4.0f});  // where the button would be unscaled
  w.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.ground.taps, 1);

  GameObject& view = w.Panel("View", {720, 1280}, {800, 800}, &big);
  auto& scroll = view.AddComponent<ScrollRect>();
  GameObject& content = w.scene.CreateUIObject("Content", &view);
  content.rectTransform()->Place({0.5f, 0.5f}, {800, 2400});
  scroll.content = content.rectTransform();
  scroll.horizontal = false;
  scroll.SetVerticalNormalizedPosition(1);
  w.Pointer(PointerEvent::Type::Down, {360, 640});
  w.Pointer(PointerEvent::Type::Move, {360, 690});  // 50 screen units: 100 of the canvas
  w.Pointer(PointerEvent::Type::Up, {360, 690});
  w.Frame();
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 100.0f / 1600, 1e-4);
}

TEST(InputSystemTest, BackClicksTheCloseButtonOfTheTopmostOpenPanel) {
  World w;
  int lower = 0, upper = 0, hidden = 0, back = 0;
  GameObject& a = w.Panel("LowerPanel", {360, 640}, {600, 600});
  w.ButtonAt("CloseButton", {500, 500}, lower, &a);
  GameObject& b = w.Panel("UpperPanel", {360, 640}, {600, 600});
  Button& upperClose = w.ButtonAt("RouletteCloseButton", {500, 500}, upper, &b);
  GameObject& c = w.Panel("ClosedPanel", {360, 640}, {600, 600});
  w.ButtonAt("CloseButton", {500, 500}, hidden, &c);
  c.transform().SetLocalScale({0, 0, 1});  // closed panels are scaled to nothing or faded out
  w.input.AddKeyListener(Key::Back, [&] { ++back; });

  w.input.QueueKey(Key::Back);
  w.Frame();
  EXPECT_EQ(back, 1);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower + hidden, 0);

  upperClose.interactable = false;  // a spin in progress: Back does nothing
  w.input.QueueKey(Key::Back);
  w.Frame();
  EXPECT_EQ(upper + lower, 1);

  b.SetActive(false);
  w.input.QueueKey(Key::Back);
  w.Frame();
  EXPECT_EQ(lower, 1);
}

TEST(InputSystemTest, LetterboxBarsTakeNoTaps) {
  World w;
  w.input.SetWindowSize(1000, 1280);  // 140 px bars at both sides
  w.input.TapWindow({70, 640});
  w.Frame();
  EXPECT_EQ(w.ground.taps, 0);
  w.input.TapWindow({500, 640});
  w.Frame();
  EXPECT_EQ(w.ground.taps, 1);
}

TEST(InputSystemTest, WorldCanvasButtonsSitWhereTheirTransformPutsThem) {
  World w;
  GameObject& row = w.scene.CreateObject("Row");
  row.transform().SetPosition({1, 2, 0});
  GameObject& wc = w.scene.CreateUIObject("rowCanvas", &row);
  auto& canvas = wc.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
  canvas.sortingLayer = "Labels";
  RectTransform& rt = *wc.rectTransform();
  rt.SetSizeDelta({700, 260});
  rt.SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units per world unit
  rt.SetLocalPosition({0.5f, 0, 0});
  int clicks = 0;
  // 250 units right of the canvas centre (350, 130): 2.5 world units right of the canvas.
  Button& b = w.ButtonAt("UpgradeButton", {600, 130}, clicks, &wc);

  Vector2 centre = b.gameObject().rectTransform()->CanvasRect().center();
  Vector2 world = WorldCanvasToWorld(canvas, centre);
  EXPECT_NEAR(world.x, 1 + 0.5f + 2.5f, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  std::optional<Vector2> back = WorldToWorldCanvas(canvas, world);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, centre.x, 1e-3);
  EXPECT_NEAR(back->y, centre.y, 1e-3);

  w.input.TapWorld(world);
  w.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.ground.taps, 0);

  // A sprite drawn above the canvas' layer takes the tap instead.
  TapCounter& cloud = w.Collider("Cloud", world, {1, 1}, "Labels", 5);
  w.input.TapWorld(world);
  w.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cloud.taps, 1);
}

}  // namespace

TEST(InputSystemTest, PointerListenersHearPrimaryPressesAndReleasesFromTheBottomLeft) {
  World w;
  std::vector<std::pair<bool, Vector2>> heard;
  int id = w.input.AddPointerListener([&](bool pressed, Vector2 p) {
    heard.push_back({pressed, p});
  });
  w.input.Queue({PointerEvent::Type::Down, {100, 200}, 0});
  w.input.Queue({PointerEvent::Type::Move, {110, 200}, 0});
  w.input.Queue({PointerEvent::Type::Down, {5, 5}, 1});  // a second finger: not the primary one
  w.input.Queue({PointerEvent::Type::Up, {110, 200}, 0});
  w.Frame();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].first);
  EXPECT_EQ(heard[0].second, (Vector2{100, 1080}));
  EXPECT_FALSE(heard[1].first);
  w.input.RemovePointerListener(id);
  w.input.TapWindow({1, 1});
  w.Frame();
  EXPECT_EQ(heard.size(), 2u);
}
