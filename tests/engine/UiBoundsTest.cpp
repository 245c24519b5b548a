#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// A screen canvas (0..720 × 0..1280) with a group (a rectangle without a graphic, canvas x and y
// 100..300) holding an image, "Item", at 100..150. The cases tap far off the canvas, where only a
// cached box that missed a change would turn the hit test away.
struct Tree {
  Scene scene;
  InputSystem input{scene};
  GameObject& canvas = scene.CreateUIObject("Canvas");
  Canvas& canvasComponent = canvas.AddComponent<Canvas>();
  GameObject& group = Ui("Group", &canvas, {200, 200}, {200, 200});
  GameObject& item = Picture("Item", &group, {25, 25}, {50, 50});

  // Centred on `at` of the parent's lower left corner.
  GameObject& Ui(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject& o = scene.CreateUIObject(name, parent);
    o.rectTransform()->Place({0, 0}, size, at);
    return o;
  }
  GameObject& Picture(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject& o = Ui(name, parent, at, size);
    o.AddComponent<Image>();
    return o;
  }
  std::string At(Vector2 p) const {
    GameObject* o = input.ScreenUiAt(p);
    return o ? o->name() : "";
  }
};

struct Case {
  const char* what;
  std::function<void(Tree&)> setup;   // before the first look
  std::function<void(Tree&)> change;  // between the two looks
  Vector2 at;
  const char* before;
  const char* after;
};

}  // namespace

// Whatever moves a rectangle is seen by the next tap, though the boxes were worked out before it.
TEST(UiBoundsTest, EveryChangeThatMovesARectangleIsSeenByTheNextTap) {
  auto none = [](Tree&) {};
  const Case cases[] = {
      {"the item's size",
       none,
       [](Tree& t) {
         t.item.rectTransform()->SetSizeDelta({2000, 50});
       },
       {1000, 125},
       "",
       "Item"},
      {"the item's position",
       none,
       [](Tree& t) {
         t.item.rectTransform()->SetAnchoredPosition({925, 25});
       },
       {1025, 125},
       "",
       "Item"},
      {"the item's anchors",
       none,
       [](Tree& t) {
         t.item.rectTransform()->SetAnchorMax({5, 0});
       },
       {1100, 120},
       "",
       "Item"},
      {"the item's pivot",
       none,
       [](Tree& t) {
         t.item.rectTransform()->SetPivot({-16, 0.5f});
       },
       {950, 125},
       "",
       "Item"},
      {"the item's scale",
       none,
       [](Tree& t) {
         t.item.transform().SetLocalScale({40, 1, 1});
       },
       {1000, 125},
       "",
       "Item"},
      {"the group's scale",
       none,
       [](Tree& t) {
         t.group.transform().SetLocalScale({5, 1, 1});
       },
       {-200, 125},
       "",
       "Item"},
      {"the group's size",
       none,
       [](Tree& t) {
         t.group.rectTransform()->SetSizeDelta({2000, 200});
       },
       {-775, 125},
       "",
       "Item"},
      // Only the group changes; the stretched child's rectangle follows its size.
      {"a stretched child of a resized parent",
       [](Tree& t) {
         RectTransform& fill = *t.Picture("Fill", &t.group, {0, 0}, {2000, 0}).rectTransform();
         fill.SetAnchorMin({0, 0});
         fill.SetAnchorMax({1, 1});
       },
       [](Tree& t) {
         t.group.rectTransform()->SetSizeDelta({1000, 200});
       },
       {1600, 125},
       "",
       "Fill"},
      {"an element moved into the tree",
       [](Tree& t) {
         t.Picture("Stray", nullptr, {900, 25}, {50, 50});
       },
       [](Tree& t) { t.scene.Find("Stray")->SetParent(&t.group, false); },
       {1000, 125},
       "",
       "Stray"},
      {"an element moved out of the tree",
       none,
       [](Tree& t) { t.item.SetParent(nullptr, false); },
       {125, 125},
       "Item",
       ""},
      {"a child added",
       none,
       [](Tree& t) {
         t.Picture("New", &t.group, {925, 25}, {50, 50});
       },
       {1000, 125},
       "",
       "New"},
      {"a child added below an unchanged element",
       none,
       [](Tree& t) {
         t.Picture("Deep", &t.item, {925, 25}, {50, 50});
       },
       {1025, 125},
       "",
       "Deep"},
      {"a destroyed element",
       none,
       [](Tree& t) {
         t.scene.Destroy(t.item);
         t.scene.Tick(1.0 / 60);
       },
       {125, 125},
       "Item",
       ""},
      // Under an object without a rectangle an element is placed on its own, in canvas units: its
      // lower left corner at its anchored position.
      {"an element under an object without a rectangle",
       [](Tree& t) {
         GameObject& holder = t.scene.CreateObject("Holder", &t.group);
         t.Picture("Loose", &holder, {125, 125}, {50, 50});
       },
       [](Tree& t) {
         t.scene.Find("Loose")->rectTransform()->SetAnchoredPosition({1000, 125});
       },
       {1025, 150},
       "",
       "Loose"},
      // Rectangles hold their edges; just past the far one nothing is hit.
      {"the far edge",
       [](Tree& t) {
         t.item.rectTransform()->Place({0, 0}, {900, 50}, {450, 25});
       },
       none,
       {1000, 150},
       "Item",
       "Item"},
      {"just past the far edge",
       [](Tree& t) {
         t.item.rectTransform()->Place({0, 0}, {900, 50}, {450, 25});
       },
       none,
       {1000.001f, 150},
       "",
       ""},
  };
  for (const Case& c : cases) {
    Tree t;
    c.setup(t);
    EXPECT_EQ(t.At(c.at), c.before) << c.what;
    t.At({5000, 5000});  // every box worked out
    c.change(t);
    EXPECT_EQ(t.At(c.at), c.after) << c.what;
  }
}

namespace {
struct TapCounter : Component {
  int taps = 0;
  void OnTap() override { ++taps; }
};
}  // namespace

// A world canvas is skipped by taps away from it, and takes them again once its button, or the
// canvas itself, has moved under them.
TEST(UiBoundsTest, AWorldCanvasTakesTapsWhereItsButtonHasMoved) {
  Scene scene;
  InputSystem input{scene};
  scene.SetInputStage([&](Scene&) { input.Dispatch(); });
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.AddComponent<Camera>();
  cam.transform().SetPosition({0, 0, -10});
  GameObject& ground = scene.CreateObject("Ground");
  ground.AddComponent<BoxCollider2D>().size = {100, 100};
  TapCounter& groundTaps = ground.AddComponent<TapCounter>();
  GameObject& wc = scene.CreateUIObject("FloorCanvas");
  wc.AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::WorldSpace);
  wc.rectTransform()->SetSizeDelta({100, 100});
  wc.transform().SetLocalScale({0.01f, 0.01f, 1});  // one world unit across, centred on (0, 0)
  GameObject& b = scene.CreateUIObject("Upgrade", &wc);
  b.rectTransform()->Place({0, 0}, {20, 20}, {50, 50});
  b.AddComponent<Image>();
  int clicks = 0;
  b.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  auto tap = [&](Vector2 world) {
    input.TapWorld(world);
    scene.Tick(1.0 / 60);
  };

  tap({2, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(groundTaps.taps, 1);
  b.rectTransform()->SetAnchoredPosition({250, 50});  // two world units right
  tap({2, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(groundTaps.taps, 1);
  tap({-2, 1});
  EXPECT_EQ(groundTaps.taps, 2);
  wc.transform().SetLocalPosition({-4, 1, 0});  // the button's canvas point now at (-2, 1)
  tap({-2, 1});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(groundTaps.taps, 2);
}

// The hit test takes a rectangle to reach x + width, which can round past its far corner: a tap
// there is taken, and the cached box must not turn it away.
TEST(UiBoundsTest, ATapWhereTheFarEdgeRoundsPastTheCornerIsTaken) {
  Tree t;
  RectTransform& rt =
      *t.Picture("Wide", &t.canvas, {62.747097f, 25}, {1454.60779f, 50}).rectTransform();
  Rect r = rt.CanvasRect();
  float corner = rt.ToCanvas({rt.size().x, 0}).x;
  ASSERT_GT(r.xMax(), corner);  // these numbers round so
  t.At({5000, 5000});
  EXPECT_EQ(t.At({r.xMax(), 25}), "Wide");
  EXPECT_EQ(t.At({std::nextafter(r.xMax(), 1e9f), 25}), "");
}
