/*
 * Checks how a camera maps between world, viewport and screen, which camera counts as the main
 * one, how a box collider tests points, and how draw order is ranked. Each test builds its own
 * scene and works out the expected numbers from the positions and scales it sets. The tests change
 * one object step by step, so later checks depend on the state set just before them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraTest, MapsWorldViewportAndScreen) {
  Scene scene;
  GameObject& o = scene.CreateObject("Main Camera");
  o.transform().SetPosition({13.75f, 0, -10});  // looking at the second house
  Camera& cam = o.AddComponent<Camera>();
  EXPECT_FLOAT_EQ(cam.aspect(), 9.0f / 16.0f);
  Rect view = cam.WorldRect();
  EXPECT_FLOAT_EQ(view.width, 7.2f);
  EXPECT_FLOAT_EQ(view.height, 12.8f);

  struct Case {
    Vector3 world, viewport, screen;
  };
  // The view is 7.2 by 12.8 units around x 13.75, so it runs from 10.15 to 17.35 across and from
  // -6.4 to 6.4 upwards. World x 20.95 gives (20.95 - 10.15) / 7.2 = 1.5 of the width, or 1080 of
  // 720 pixels. The z of a mapped point is its distance from the camera at z -10, which the way
  // back needs to restore the world z.
  const Case cases[] = {
      {{13.75f, 0, 0}, {0.5f, 0.5f, 10}, {360, 640, 10}},
      {{10.15f, -6.4f, 0}, {0, 0, 10}, {0, 0, 10}},
      {{17.35f, 6.4f, 0}, {1, 1, 10}, {720, 1280, 10}},
      {{13.75f, 3.2f, -10}, {0.5f, 0.75f, 0}, {360, 960, 0}},
      {{20.95f, 0, 0}, {1.5f, 0.5f, 10}, {1080, 640, 10}},  // off screen maps on past the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
    ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport);
    // A pixel is 7.2 / 720 = 0.01 units, so 0.01 pixels is as strict as the 0.0001 units used for
    // world points.
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f);
    ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
  }

  // A different screen follows the pixels once the aspect is released.
  cam.SetPixelSize(1080, 1920);
  ExpectNear(cam.WorldToScreenPoint({13.75f, 0, 0}), {540, 960, 10}, 1e-2f);
  // An aspect of 0 hands the ratio back to the pixel size. 1080 by 1920 has the old ratio, so only
  // the square size below shows the difference: the height stays 12.8 and the width becomes 12.8
  // too.
  cam.SetAspect(0);
  EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
  cam.SetPixelSize(1000, 1000);
  EXPECT_FLOAT_EQ(cam.WorldRect().width, 12.8f);
  LogCapture log;
  // A zero width is refused with one log line, and the earlier size stays in force.
  cam.SetPixelSize(0, 1000);
  EXPECT_EQ(cam.pixelWidth(), 1000);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(CameraTest, MainIsTheFirstEnabledActiveCamera) {
  Scene scene;
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera& off = scene.CreateObject("Off").AddComponent<Camera>();
  Camera& hidden = scene.CreateObject("Hidden").AddComponent<Camera>();
  Camera& main = scene.CreateObject("Main").AddComponent<Camera>();
  // Both cameras that must be passed over were created before the expected one, so creation order
  // alone would pick wrongly.
  off.SetEnabled(false);
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(scene), &main);
}

TEST(CameraTest, CollidersHonourTheTransform) {
  Scene scene;
  GameObject& floor = scene.CreateObject("stage1_0");
  floor.transform().SetPosition({2, 3, 0});
  floor.transform().SetLocalScale({2, 1, 1});
  GameObject& place = scene.CreateObject("Place", &floor);
  place.transform().SetLocalPosition({1, 0, 0});  // world (4, 3)
  auto& box = place.AddComponent<BoxCollider2D>();
  box.size = {1, 2};
  box.offset = {0, 0.5f};  // local y from -0.5 to 1.5, x from -0.5 to 0.5 (world 3..5)

  struct Case {
    Vector2 world;
    bool inside;
  };
  // The offset and size put the box between y 2.5 and 4.5 in the world. Points exactly on an edge,
  // such as (3, 3) and (5, 4.5), count as inside.
  const Case cases[] = {
      {{4, 3}, true},      {{3, 3}, true},      {{5, 4.5f}, true}, {{5.01f, 3}, false},
      {{4, 2.49f}, false}, {{4, 4.51f}, false}, {{0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
    EXPECT_EQ(box.Contains(c.world), c.inside);
  }

  place.transform().SetLocalRotationZ(90);  // the box now lies across: local y runs along -x
  EXPECT_TRUE(box.Contains({3.5f, 3}));
  // This point lies inside the upright box, whose top is at 4.5, so the result depends on the
  // rotation being applied.
  EXPECT_FALSE(box.Contains({4, 4.4f}));
  place.transform().SetLocalRotationZ(0);

  box.SetEnabled(false);
  // Contains is pure geometry and ignores whether the collider is enabled; HitTest takes that into
  // account.
  EXPECT_TRUE(box.Contains({4, 3}));
  EXPECT_FALSE(box.HitTest({4, 3}));
  box.SetEnabled(true);
  EXPECT_TRUE(box.HitTest({4, 3}));
  place.transform().SetLocalScale({0, 0, 1});  // scaled to nothing: holds no point at all
  // Even the object's own position, (4, 3), is not held, though the box has shrunk onto it.
  EXPECT_FALSE(box.Contains({4, 3}));
  EXPECT_FALSE(box.Contains({2, 3}));
}

TEST(CameraTest, DrawOrderRanksLayersThenOrders) {
  Scene scene;
  SortingLayers& layers = scene.sortingLayers();
  // Before any layer is registered, every name sorts as the default layer, at 0.
  EXPECT_EQ(layers.Order("Front"), 0);
  layers.Register("Back", 0);
  layers.Register("Default", 1);
  layers.Register("Front", 2);
  layers.Register("Labels", 3);
  EXPECT_LT(layers.Order("Back"), layers.Order("Default"));
  EXPECT_LT(layers.Order("Default"), layers.Order("Front"));
  EXPECT_LT(layers.Order("Front"), layers.Order("Labels"));
  // An unregistered name takes the order of Default, now 1, rather than a fixed 0.
  EXPECT_EQ(layers.Order("front"), layers.Order("Default"));  // names are exact
  EXPECT_FALSE(layers.Has("front"));

  GameObject& figure = scene.CreateObject("Figure");
  auto& box = figure.AddComponent<BoxCollider2D>();
  EXPECT_EQ(box.sortKey(), (SortKey{1, 0}));
  auto& skeleton = figure.AddComponent<SkeletonAnimation>();
  skeleton.sortingOrder = 21;
  // The collider has no order of its own and takes it from the renderer on the same object. It was
  // added before the skeleton, so the key must be worked out when asked for, not stored at
  // creation.
  EXPECT_EQ(box.sortKey(), (SortKey{1, 21}));
  skeleton.sortingLayer = "Front";
  skeleton.sortingOrder = 6;
  // A figure on a later layer is drawn over one with a higher order on the default layer.
  EXPECT_GT(box.sortKey(), (SortKey{1, 23}));

  GameObject& place = scene.CreateObject("Place");
  auto& sprite = place.AddComponent<SpriteRenderer>();
  sprite.sortingOrder = 8;
  EXPECT_EQ(place.AddComponent<BoxCollider2D>().sortKey(), (SortKey{1, 8}));

  // Registering a known name again replaces its order, and the collider's key follows at once to
  // {-1, 6}.
  layers.Register("Front", -1);  // moved behind everything
  EXPECT_LT(box.sortKey(), (SortKey{0, 0}));
}

}  // namespace
