/*
 * Builds a DrawList from small scenes and checks the commands it holds: their order, pixel
 * geometry, colour, clip, fill, figure and text data. Each test fills a World, calls Build, then
 * looks commands up by the sprite name given to the object, or by position where the order is
 * known. Positions go in as world units or canvas units with y up, and come out as window pixels
 * with y down, so many expected values are 1280 or 640 minus something. A command belongs to the
 * last Build, so tests look it up again after building anew.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/NameTable.h"
#include "engine/ParticleSystem.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

using namespace engine;

namespace {

// Also the default viewport of Build, which makes the scale 1 and lets expected pixels be written
// straight from canvas numbers.
constexpr Vector2 kReference{720, 1280};

// A scene with the main camera at the origin, four sorting layers and a screen canvas; the
// viewport is the reference size, so canvas units are pixels (y flipped) and one world unit is 100
// pixels.
struct World {
  // The order of these members matters: they are initialised from top to bottom, and the objects
  // and components below are created in this scene.
  Scene scene;
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  GameObject& canvasObject = scene.CreateUIObject("MainCanvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  DrawList list;

  // Layers rank by the number registered here, from Back at 0 to Labels at 3. The camera stands
  // back from the plane z = 0 where the sprites lie.
  World() {
    cameraObject.transform().SetPosition({0, 0, -10});
    int order = 0;
    for (const char* layer : {"Back", "Default", "Front", "Labels"})
      scene.sortingLayers().Register(layer, order++);
  }

  // The id becomes both the object's name and its sprite, so a command can be traced back to the
  // object that made it.
  SpriteRenderer& Sprite(const char* id, const char* layer, int order, Vector3 at = {},
                         GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(id, parent);
    o.transform().SetLocalPosition(at);
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = id;
    s.sortingLayer = layer;
    s.sortingOrder = order;
    return s;
  }
  // An image at a canvas rectangle (lower left corner, size) under `parent`.
  Image& Ui(const char* id, Rect r, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateUIObject(id, parent ? parent : &canvasObject);
    // With anchor and pivot both at the lower left, r.x and r.y are the distance from the parent's
    // lower left corner. Tests that scale or mirror an image rely on this pivot.
    o.rectTransform()->Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
    auto& img = o.AddComponent<Image>();
    img.sprite = id;
    return img;
  }
  void Build(Vector2 viewport = kReference) { list.Build(scene, viewport); }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    // Text commands are listed as "text", since what they draw is held in runs and not in a sprite
    // name.
    for (const DrawCommand& c : list.commands())
      ids.emplace_back(c.type == DrawCommand::Type::Text ? "text" : list.Str(c.sprite));
    return ids;
  }
  // Gives the first match, or null when nothing of that name was drawn, which is how tests check
  // that something was culled. The pointer leads into the list's own commands, so don't keep it
  // across a Build.
  const DrawCommand* Find(std::string_view id) const {
    for (const DrawCommand& c : list.commands())
      if (list.Str(c.sprite) == id) return &c;
    return nullptr;
  }
};

// The default tolerance is a thousandth of a pixel, enough for float rounding in the scale and the
// y flip.
void ExpectRect(Rect actual, Rect expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

TEST(DrawListTest, WorldByLayerAndOrderThenCanvasesBySortOrderAndSiblings) {
  World w;
  w.Sprite("front-5", "Front", 5);
  // Order 100 in the rearmost layer still comes first, because the layer is compared before the
  // order.
  w.Sprite("back", "Back", 100);
  w.Sprite("default-2", "Default", 2);
  w.Sprite("front-5-later", "Front", 5);  // ties keep creation order
  w.Sprite("default-1", "Default", 1);
  w.Sprite("unknown-layer-3", "NoSuchLayer", 3);  // ranks as Default

  // A world canvas joins the world pass at its layer and order.
  GameObject& labels = w.scene.CreateUIObject("labels");
  auto& worldCanvas = labels.AddComponent<Canvas>();
  worldCanvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
  worldCanvas.sortingLayer = "Front";
  // Order 4 puts the whole canvas just before the two Front sprites of order 5.
  worldCanvas.sortingOrder = 4;
  labels.rectTransform()->SetSizeDelta({100, 100});
  // At this scale the 100-unit canvas is one world unit wide, small enough to lie within the
  // camera's view.
  labels.transform().SetLocalScale({0.01f, 0.01f, 1});
  GameObject& label = w.scene.CreateUIObject("label", &labels);
  label.rectTransform()->Stretch();
  label.AddComponent<Image>().sprite = "world-label";

  // Screen canvases: the main one (order 0) and one drawn over it, made first.
  GameObject& top = w.scene.CreateUIObject("Overlay");
  top.AddComponent<Canvas>().sortingOrder = 10;
  w.Ui("overlay", {0, 0, 720, 1280}, &top);
  Image& panel = w.Ui("panel", {100, 100, 500, 500});
  // Children follow their parent at once, before the parent's next sibling, so this one comes
  // ahead of "second-sibling".
  w.Ui("panel-child", {10, 10, 50, 50}, &panel.gameObject());
  w.Ui("second-sibling", {200, 200, 100, 100});
  // Created last but moved to the front of its siblings, so it is drawn first and ends up beneath
  // them.
  w.Ui("first-sibling", {300, 300, 100, 100}).gameObject().SetAsFirstSibling();

  w.Build();
  EXPECT_EQ(w.Ids(),
            (std::vector<std::string>{"back", "default-1", "default-2", "unknown-layer-3",
                                      "world-label", "front-5", "front-5-later", "first-sibling",
                                      "panel", "panel-child", "second-sibling", "overlay"}));
  // Six sprites and the world canvas's label. The five commands after them belong to the screen
  // canvases.
  EXPECT_EQ(w.list.worldCommandCount(), 7u);
}

TEST(DrawListTest, LetterboxesTheGameAreaAndMapsCanvasAndWorld) {
  World w;
  w.cameraObject.transform().SetPosition({13.75f, 0, -10});  // the second house
  w.Sprite("here", "Default", 0, {13.75f + 1, 2, 0});
  w.Sprite("other-house", "Default", 0, {0, 0, 0});
  w.Ui("full", {0, 0, 720, 1280});
  Image& corner = w.Ui("corner", {0, 0, 72, 128});

  struct Case {
    Vector2 viewport;
    Rect area;
  } cases[] = {
      {{720, 1280}, {0, 0, 720, 1280}},
      {{1000, 1000}, {218.75f, 0, 562.5f, 1000}},  // bars left and right
      {{360, 1280}, {0, 320, 360, 640}},           // bars above and below
  };
  // The smaller of the two ratios sets the scale. For 1000 x 1000 that is 1000 / 1280 = 0.78125,
  // so the area is 562.5 wide and each side bar is (1000 - 562.5) / 2 = 218.75.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << "x" << c.viewport.y);
    w.Build(c.viewport);
    ExpectRect(w.list.gameArea(), c.area);
    ExpectRect(w.Find("full")->Bounds(), c.area);
    float s = c.area.width / 720;
    // The lower left corner of the canvas is the lower left corner of the area.
    ExpectRect(w.Find("corner")->Bounds(), {c.area.x, c.area.yMax() - 128 * s, 72 * s, 128 * s});
    // The centre of the 72 x 128 corner image. The canvas's own mapping to the window must agree
    // with the list, or taps would land beside what is drawn.
    Vector2 viaCanvas = Canvas::CanvasToWindow({36, 64}, c.viewport);
    EXPECT_NEAR(w.Find("corner")->center.x, viaCanvas.x, 1e-3f);
    EXPECT_NEAR(w.Find("corner")->center.y, viaCanvas.y, 1e-3f);
    // World: a unit is 100 reference pixels; y goes up; what the camera does not see is culled.
    const DrawCommand* here = w.Find("here");
    ASSERT_NE(here, nullptr);
    // The sprite is one unit right of the camera and two above it: 100 pixels right of the middle
    // and 200 up, times the scale of the area.
    EXPECT_NEAR(here->center.x, c.area.x + (360 + 100) * s, 1e-2f);
    EXPECT_NEAR(here->center.y, c.area.y + (640 - 200) * s, 1e-2f);
    EXPECT_NEAR(here->size.x, 100 * s, 1e-3f);
    // It lies 13.75 units left of the camera, while the view reaches 3.6 units to either side.
    EXPECT_EQ(w.Find("other-house"), nullptr);
    // The clip is the game area and not the window, so whatever hangs over its edge can't paint on
    // the bars.
    for (const DrawCommand& cmd : w.list.commands()) ExpectRect(cmd.clip, c.area);
  }
  (void)corner;
  // A window without width has no area to draw in, so the list must come out empty.
  w.Build({0, 500});
  EXPECT_TRUE(w.list.commands().empty());
}

TEST(DrawListTest, FadeGroupsMultiplyDownTheTree) {
  World w;
  Image& outer = w.Ui("outer", {0, 0, 400, 400});
  outer.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& inner = w.Ui("inner", {0, 0, 200, 200}, &outer.gameObject());
  inner.color.a = 0.5f;
  inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.8f);
  Image& fresh = w.Ui("fresh", {0, 0, 100, 100}, &inner.gameObject());
  auto& freshGroup = fresh.gameObject().AddComponent<CanvasGroup>();
  // Cuts the chain of factors here: 0.9 stands alone, without the 0.5 and 0.8 of the groups above.
  freshGroup.ignoreParentGroups = true;
  freshGroup.SetAlpha(0.9f);
  Image& offGroup = w.Ui("under-disabled-group", {0, 0, 50, 50}, &outer.gameObject());
  auto& disabled = offGroup.gameObject().AddComponent<CanvasGroup>();
  disabled.SetAlpha(0);
  // A disabled group counts as no group. Its alpha of 0 is passed over, and the image takes the
  // 0.5 of the outer group.
  disabled.SetEnabled(false);

  w.Build();
  EXPECT_FLOAT_EQ(w.Find("outer")->color.a, 0.5f);
  // The image's own alpha, the outer group and the inner group multiply to 0.2.
  EXPECT_FLOAT_EQ(w.Find("inner")->color.a, 0.5f * 0.5f * 0.8f);
  EXPECT_FLOAT_EQ(w.Find("fresh")->color.a, 0.9f);
  EXPECT_FLOAT_EQ(w.Find("under-disabled-group")->color.a, 0.5f);
  // The draw list and the widgets agree on the colour.
  EXPECT_FLOAT_EQ(w.Find("inner")->color.a, inner.DrawColor().a);

  // A group at zero hides its whole subtree, even a child that ignores its parents' groups.
  outer.gameObject().GetComponent<CanvasGroup>()->SetAlpha(0);
  w.Build();
  EXPECT_TRUE(w.list.commands().empty());
}

TEST(DrawListTest, NothingForTheHiddenTheTransparentAndTheScaledToNothing) {
  World w;
  Image& kept = w.Ui("kept", {0, 0, 100, 100});
  Image& zeroScale = w.Ui("zero-scale", {0, 0, 100, 100});
  w.Ui("child-of-zero", {0, 0, 10, 10}, &zeroScale.gameObject());
  // One flattened axis is enough to leave no area, and the child inherits it from its parent.
  zeroScale.transform().SetLocalScale({1, 0, 1});
  Image& inactive = w.Ui("inactive", {0, 0, 100, 100});
  w.Ui("child-of-inactive", {0, 0, 10, 10}, &inactive.gameObject());
  inactive.gameObject().SetActive(false);
  w.Ui("clear", {0, 0, 100, 100}).color.a = 0;
  w.Ui("disabled", {0, 0, 100, 100}).SetEnabled(false);
  w.Ui("no-area", {0, 0, 0, 100});
  Image& destroyed = w.Ui("destroyed", {0, 0, 100, 100});
  SpriteRenderer& flat = w.Sprite("world-zero", "Default", 0);
  flat.transform().SetLocalScale({0, 1, 1});
  w.Sprite("world-clear", "Default", 0).color.a = 0;
  w.Sprite("world-disabled", "Default", 0).SetEnabled(false);
  // A sprite renderer without a picture name has nothing to draw and must not leave an empty
  // command.
  w.Sprite("", "Default", 0);
  // The image on this object is drawn under its own name, while the empty text beside it adds
  // nothing. The second object of the same name has its image off, so the name is expected once.
  Text& empty = w.Ui("empty-text-holder", {0, 0, 100, 100}).gameObject().AddComponent<Text>();
  empty.text = "";
  w.Ui("empty-text-holder", {0, 0, 100, 100}).SetEnabled(false);
  GameObject& offCanvas = w.scene.CreateUIObject("OffCanvas");
  offCanvas.AddComponent<Canvas>().SetEnabled(false);
  w.Ui("on-disabled-canvas", {0, 0, 100, 100}, &offCanvas);

  w.scene.Destroy(destroyed.gameObject());  // still there until the frame ends, but not drawn
  w.Build();
  // Comparing the whole list, rather than looking for single names, also catches a command from
  // anything unexpected.
  EXPECT_EQ(w.Ids(), (std::vector<std::string>{"kept", "empty-text-holder"}));
  (void)kept;
}

TEST(DrawListTest, FillsCarryTheShownPartAndTheArc) {
  // Texture coordinates run downward like the pixels: a fill of 0.4 from the bottom shows v from
  // 0.6 to 1. Arc angles count counter-clockwise from the right, so 90 is the top, and a clockwise
  // fill has a negative sweep: 0.25 of a turn is -90. A sweep of 360 means no arc is cut out.
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Rect bounds;  // pixels, y down, for an image at canvas (100, 100) sized 200 x 100
    Rect uv;
    float arcStart, arcSweep;
  } cases[] = {
      {"no fill",
       Image::FillMethod::None,
       0,
       true,
       0.3f,
       {100, 1080, 200, 100},
       {0, 0, 1, 1},
       0,
       360},
      {"from the left",
       Image::FillMethod::Horizontal,
       0,
       true,
       0.25f,
       {100, 1080, 50, 100},
       {0, 0, 0.25f, 1},
       0,
       360},
      {"from the right",
       Image::FillMethod::Horizontal,
       1,
       true,
       0.25f,
       {250, 1080, 50, 100},
       {0.75f, 0, 0.25f, 1},
       0,
       360},
      {"from the bottom",
       Image::FillMethod::Vertical,
       0,
       true,
       0.4f,
       {100, 1140, 200, 40},
       {0, 0.6f, 1, 0.4f},
       0,
       360},
      {"from the top",
       Image::FillMethod::Vertical,
       1,
       true,
       0.4f,
       {100, 1080, 200, 40},
       {0, 0, 1, 0.4f},
       0,
       360},
      {"radial from the top, clockwise",
       Image::FillMethod::Radial360,
       2,
       true,
       0.25f,
       {100, 1080, 200, 100},
       {0, 0, 1, 1},
       90,
       -90},
      {"radial from the bottom, counter-clockwise",
       Image::FillMethod::Radial360,
       0,
       false,
       0.5f,
       {100, 1080, 200, 100},
       {0, 0, 1, 1},
       -90,
       180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps the fill settings of one from reaching the next.
    World w;
    Image& bar = w.Ui("ui/bar_fill", {100, 100, 200, 100});
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.fillClockwise = c.clockwise;
    bar.SetFillAmount(c.amount);
    w.Build();
    const DrawCommand* cmd = w.Find("ui/bar_fill");
    ASSERT_NE(cmd, nullptr);
    ExpectRect(cmd->Bounds(), c.bounds);
    ExpectRect(cmd->uv, c.uv, 1e-5f);
    EXPECT_FLOAT_EQ(cmd->arcStartDegrees, c.arcStart);
    EXPECT_FLOAT_EQ(cmd->arcSweepDegrees, c.arcSweep);
    // The picture is painted for the whole bar, so a growing fill reuses it.
    EXPECT_FLOAT_EQ(cmd->paintSize.x, 200);
    EXPECT_FLOAT_EQ(cmd->paintSize.y, 100);

    bar.SetFillAmount(0);
    w.Build();
    // With no fill method the amount is ignored, even at 0. With the others an empty bar gives no
    // command at all.
    EXPECT_EQ(w.Find("ui/bar_fill") != nullptr, c.method == Image::FillMethod::None);
  }
}

TEST(DrawListTest, ScrollViewportsClipTheirContent) {
  World w;
  Image& view = w.Ui("viewport", {100, 100, 300, 200});
  GameObject& content = w.scene.CreateUIObject("content", &view.gameObject());
  // The content starts at the viewport's lower left corner and is 1000 high, so its lowest 200
  // units show at first.
  content.rectTransform()->Place({0, 0}, {300, 1000}, {0, 0}, {0, 0});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = content.rectTransform();
  w.Ui("row-inside", {0, 0, 300, 100}, &content);
  // Reaches from 150 to 250 and so crosses the viewport's upper edge at 200. It must be drawn and
  // cut by the clip, not dropped.
  w.Ui("row-across", {0, 150, 300, 100}, &content);
  w.Ui("row-outside", {0, 400, 300, 100}, &content);
  w.Ui("after-the-view", {0, 0, 720, 1280});

  w.Build();
  EXPECT_EQ(w.Ids(),
            (std::vector<std::string>{"viewport", "row-inside", "row-across", "after-the-view"}));
  // The viewport spans 100 to 300 in canvas units, so its upper edge is at pixel 980.
  Rect viewPixels{100, 1280 - 300, 300, 200};
  // The viewport's own image keeps the outer clip, as the narrower one applies to the content. An
  // image after the view must get the outer clip back.
  ExpectRect(w.Find("viewport")->clip, {0, 0, 720, 1280});
  ExpectRect(w.Find("row-across")->clip, viewPixels);
  ExpectRect(w.Find("after-the-view")->clip, {0, 0, 720, 1280});

  // Scrolling brings the far row in; a separate viewport object clips the same way.
  scroll.SetVerticalNormalizedPosition(0.5f);
  // Content is 800 units taller than the viewport, so halfway shows 400 to 600. That takes in the
  // row at 400 and leaves the one at 0 outside.
  w.Build();
  EXPECT_NE(w.Find("row-outside"), nullptr);
  EXPECT_EQ(w.Find("row-inside"), nullptr);
}

TEST(DrawListTest, RotationMirrorAndAnimatedScale) {
  World w;
  Image& wheel = w.Ui("ui/roulette_wheel", {260, 540, 200, 200});
  // The pivot moves to the middle so that the wheel turns in place. Its position then names the
  // centre, (260 + 100, 540 + 100).
  wheel.rectTransform()->SetPivot({0.5f, 0.5f});
  wheel.rectTransform()->SetAnchoredPosition({360, 640});
  wheel.transform().SetLocalRotationZ(90);  // counter-clockwise on screen
  Image& mirrored = w.Ui("mirrored", {200, 0, 100, 50});
  // The pivot is the left edge, so the mirrored image flips over to the other side of x = 200 and
  // covers 100 to 200.
  mirrored.transform().SetLocalScale({-1, 1, 1});
  Image& popping = w.Ui("popping", {0, 0, 400, 200});
  popping.transform().SetLocalScale({0.5f, 0.5f, 1});
  SpriteRenderer& visitor = w.Sprite("turned", "Default", 0, {1, 1, 0});
  visitor.transform().SetLocalRotationZ(30);
  visitor.flipX = true;

  w.Build();
  const DrawCommand* c = w.Find("ui/roulette_wheel");
  // Rotation is counter-clockwise with y up. The window's y runs down, so the sign turns round.
  EXPECT_NEAR(c->angle, -90, 1e-3f);
  EXPECT_NEAR(c->center.x, 360, 1e-3f);
  EXPECT_NEAR(c->center.y, 640, 1e-3f);
  // Its top right corner, turned a quarter to the left, is now at the top left.
  Vector2 topRight = c->PointAt({1, 0});
  EXPECT_NEAR(topRight.x, 260, 1e-2f);
  EXPECT_NEAR(topRight.y, 540, 1e-2f);

  c = w.Find("mirrored");
  EXPECT_TRUE(c->flipX);
  // A mirrored image must come out as a flip without any turn. Read as a rotation, the negative x
  // axis would give 180 degrees and stand the picture on its head.
  EXPECT_NEAR(c->angle, 0, 1e-4f);
  ExpectRect(c->Bounds(), {100, 1230, 100, 50});

  // Scaled for a pop: drawn at half size, painted at the size of the layout.
  c = w.Find("popping");
  ExpectRect(c->Bounds(), {0, 1180, 200, 100});
  // The layout is 400 wide though 200 is drawn. Painting for the layout size means the picture
  // need not be made again at each step of an animated scale.
  EXPECT_FLOAT_EQ(c->paintSize.x, 400);

  c = w.Find("turned");
  EXPECT_NEAR(c->angle, -30, 1e-3f);
  EXPECT_TRUE(c->flipX);
}

TEST(DrawListTest, SkeletonsBecomeFiguresOrMovingPicturesAsTheirClipsSay) {
  World w;
  const NameTable::Id person = NameTable::Figures().Register("test-person");
  const NameTable::Id wave = NameTable::Poses().Register("test-wave");
  auto skeleton = [&](const char* name, Vector3 at, int order) -> SkeletonAnimation& {
    GameObject& o = w.scene.CreateObject(name);
    o.transform().SetLocalPosition(at);
    auto& s = o.AddComponent<SkeletonAnimation>();
    // One shared layer with rising orders, so the commands come out in the order 1 to 4 and can be
    // checked by index.
    s.sortingLayer = "Front";
    s.sortingOrder = order;
    return s;
  };
  // A figure in its clip's pose, drawn in the clip's skin.
  SkeletonAnimation& waving = skeleton("waving", {0, -1, 0}, 1);
  waving.figure = person;
  // The clip's skin 2 wins over this 7. The variant isn't part of that choice and passes through
  // as 9.
  waving.skin = 7;
  waving.variant = 9;
  SkeletonClip clip;
  clip.pose = wave;
  clip.skin = 2;
  waving.SetAnimation("wave", clip);
  // A clip that names no skin keeps the skeleton's; the box is the skeleton's size.
  SkeletonAnimation& tall = skeleton("tall", {0, 2, 0}, 2);
  tall.figure = person;
  tall.skin = 4;
  tall.size = {1, 2};
  clip.skin = -1;
  tall.SetAnimation("wave", clip);
  // Nothing described: the painter's default figure at rest, in its skin.
  SkeletonAnimation& resting = skeleton("resting", {0, 0, 0}, 3);
  resting.skin = 6;
  // A clip that moves one picture: it grows, rises and fades out over its last fifth.
  SkeletonClip rising;
  rising.loops = false;
  rising.sprite = {"rising", 0.4f, 0.6f, 0.4f, 0.6f, 0, 0.8f, 0.2f};
  skeleton("bubble", {1, 0, 0}, 4).SetAnimation("rise", rising);
  for (int i = 0; i < 54; ++i) w.scene.Tick(1.0 / 60);  // 0.9 s into every clip

  w.Build();
  const auto& cmds = w.list.commands();
  // Everything below indexes the commands, so a wrong count has to end the test here.
  ASSERT_EQ(cmds.size(), 4u);
  struct Expect {
    NameTable::Id figure, pose;
    int skin, variant;
  } expected[] = {{person, wave, 2, 9}, {person, wave, 4, 0}, {NameTable::kNone, 0, 6, 0}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(cmds[i].type, DrawCommand::Type::Figure);
    EXPECT_EQ(cmds[i].figure.figure, expected[i].figure);
    EXPECT_EQ(cmds[i].figure.pose, expected[i].pose);
    EXPECT_EQ(cmds[i].figure.skin, expected[i].skin);
    EXPECT_EQ(cmds[i].figure.variant, expected[i].variant);
  }
  EXPECT_NEAR(cmds[0].figure.phase, 0.9f, 1e-3f);
  // The feet stand on the object's position: the figure at y = -1 has its box's bottom there.
  Rect wavingBox = cmds[0].Bounds();
  // The object is one unit below the camera, so its feet are 100 pixels under the middle of the
  // window at 640.
  EXPECT_NEAR(wavingBox.yMax(), 640 + 100, 1e-2f);
  EXPECT_NEAR(wavingBox.height, SkeletonAnimation::kDefaultSize.y * 100, 1e-2f);
  EXPECT_NEAR(cmds[1].Bounds().height, 200, 1e-2f);
  // The picture: a side of 0.4 × (0.6 + 0.4 × 0.9), lifted 0.6 × 0.9, half faded.
  ASSERT_EQ(cmds[3].type, DrawCommand::Type::Sprite);
  EXPECT_EQ(w.list.Str(cmds[3].sprite), "rising");
  EXPECT_NEAR(cmds[3].size.x, 38.4f, 1e-2f);
  EXPECT_NEAR(cmds[3].center.y, 640 - 54, 1e-2f);
  // The fade starts at 0.8 and takes 0.2, so at 0.9 it is half done.
  EXPECT_NEAR(cmds[3].color.a, 0.5f, 1e-3f);
}

TEST(DrawListTest, TextsCarryTheirRunsFadedWithTheirGroups) {
  World w;
  Image& holder = w.Ui("plate", {100, 100, 300, 80});
  holder.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& label = w.scene.CreateUIObject("money", &holder.gameObject());
  label.rectTransform()->Stretch();
  auto& text = label.AddComponent<Text>();
  // Nested tags add up: the second run is both coloured and bold. The text splits where the style
  // changes, which makes two runs and leaves no tags in them.
  text.text = "Money <color=#FFD700><b>1.5K</b></color>";
  text.fontSize = 30;
  text.alignment = Text::Alignment::MiddleCenter;
  text.bestFit = true;
  text.bestFitMin = 12;
  text.bestFitMax = 44;
  text.outline.enabled = true;
  text.outline.color = {0, 0, 0, 0.8f};
  text.outline.distance = {2, -2};

  w.Build({360, 640});  // half the reference: canvas units are half a pixel
  // The label is the plate's child, so its command is the last. This reference leads into the list
  // and isn't used after the second Build.
  const DrawCommand& c = w.list.commands().back();
  ASSERT_EQ(c.type, DrawCommand::Type::Text);
  auto runs = w.list.RunsOf(c);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(w.list.Str(runs[0].text), "Money ");
  EXPECT_EQ(w.list.Str(runs[1].text), "1.5K");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  EXPECT_NEAR(runs[1].color.r, 1, 1e-6f);
  EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
  // The size stays in canvas units, as do the best-fit limits. unitScale carries the factor to
  // pixels, 360 / 720 = 0.5.
  EXPECT_EQ(runs[0].size, 30);
  EXPECT_FLOAT_EQ(c.unitScale, 0.5f);
  // The plate's upper edge is at 180 canvas units, which is 90 pixels above the bottom of a
  // 640-pixel window.
  ExpectRect(c.Bounds(), {50, 640 - 90, 150, 40});
  EXPECT_TRUE(c.bestFit);
  EXPECT_EQ(c.bestFitMax, 44);
  EXPECT_EQ(c.alignment, Text::Alignment::MiddleCenter);
  EXPECT_TRUE(c.outline);
  // The outline fades with the group like the letters do: 0.8 x 0.5. Its offset is scaled and
  // flipped instead, from (2, -2) to (1, 1).
  EXPECT_FLOAT_EQ(c.outlineColor.a, 0.4f);
  EXPECT_FLOAT_EQ(c.outlineOffset.x, 1);
  EXPECT_FLOAT_EQ(c.outlineOffset.y, 1);  // down on screen

  // Edited text is seen at the next build.
  text.text = "Level 3";
  w.Build({360, 640});
  auto edited = w.list.RunsOf(w.list.commands().back());
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(w.list.Str(edited[0].text), "Level 3");
}

TEST(DrawListTest, WorldCanvasesSitAtTheirPivotAndScaleToWorldUnits) {
  World w;
  GameObject& row = w.scene.CreateObject("row");
  row.transform().SetLocalPosition({0, 2.6f, 0});
  GameObject& labels = w.scene.CreateUIObject("rowCanvas", &row);
  auto& canvas = labels.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
  labels.rectTransform()->SetSizeDelta({700, 260});
  // Added to the row's position, this puts the canvas's pivot at (0.5, 2.6) in the world, and the
  // button sits centred on it.
  labels.transform().SetLocalPosition({0.5f, 0, 0});
  labels.transform().SetLocalScale({0.01f, 0.01f, 1});
  GameObject& plus = w.scene.CreateUIObject("plus", &labels);
  plus.rectTransform()->Place({0.5f, 0.5f}, {100, 100});
  plus.AddComponent<Image>().sprite = "world/plus_button";

  w.Build();
  const DrawCommand* c = w.Find("world/plus_button");
  ASSERT_NE(c, nullptr);
  // Centred on the canvas's pivot: world (0.5, 2.6); a 100-unit button is one world unit.
  EXPECT_NEAR(c->center.x, 360 + 50, 1e-2f);
  EXPECT_NEAR(c->center.y, 640 - 260, 1e-2f);
  EXPECT_NEAR(c->size.x, 100, 1e-2f);
  EXPECT_NEAR(c->paintSize.x, 100, 1e-2f);

  // The input step can map taps with the same placement.
  Rect button = plus.rectTransform()->CanvasRect();
  // Goes the opposite way to the list: from the button's canvas centre back to the world point it
  // was placed at.
  Vector2 world = WorldCanvasToWorld(canvas, button.center());
  EXPECT_NEAR(world.x, 0.5f, 1e-4f);
  EXPECT_NEAR(world.y, 2.6f, 1e-4f);
  // Half a unit right of and above the centre, which is the button's upper right corner, 50 canvas
  // units from the middle each way. The check therefore needs the edge to count as inside.
  auto back = WorldToWorldCanvas(canvas, {1.0f, 3.1f});
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(plus.rectTransform()->ContainsCanvasPoint(*back));
}

TEST(DrawListTest, ParticlesAreLaidOutFromTheirState) {
  World w;
  GameObject& o = w.scene.CreateObject("sparkle");
  auto& p = o.AddComponent<ParticleSystem>();
  p.sprite = "spark";
  p.emissionRate = 10;
  p.startLifetime = 1;
  p.duration = 5;
  p.Play();
  // After 0.55 s of a 5 s run nothing has reached its lifetime of 1 s, so what has been emitted is
  // still alive.
  w.scene.Tick(0.55);
  w.Build();
  // One command for each living particle, and nothing for the system itself.
  ASSERT_EQ(w.list.commands().size(), static_cast<size_t>(p.AliveCount()));
  // Copies the centres, because the next Build fills the same list again.
  std::vector<Vector2> first;
  for (const DrawCommand& c : w.list.commands()) {
    EXPECT_EQ(w.list.Str(c.sprite), "spark");
    EXPECT_LT(c.color.a, 1);
    first.push_back(c.center);
  }
  // The same state draws the same frame.
  w.Build();
  // Exact equality is meant: the layout must follow from the particles' state alone, so building
  // twice without a tick can't make them jump.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(w.list.commands()[i].center, first[i]);
  // Stopping with true removes the living particles at once, so the list is empty without a tick
  // in between.
  p.Stop(true);
  w.Build();
  EXPECT_TRUE(w.list.commands().empty());
}

}  // namespace
