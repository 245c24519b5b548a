// The advertised level jump sits on the locked floor it opens: a tap meant for the queue's head
// sends the visitor, and the button covers nothing of the floors in play.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "floors/FloorWorld.h"
#include "scene/JumpButtons.h"

namespace {

// The screen canvas point a finger presses for a world point.
engine::Vector2 ScreenPoint(engine::Scene& scene, engine::Vector3 world) {
  engine::Vector3 v = engine::Camera::Main(scene)->WorldToViewportPoint(world);
  return {v.x * engine::Canvas::kReferenceResolution.x,
          v.y * engine::Canvas::kReferenceResolution.y};
}

// A world rectangle's corners on the screen canvas.
engine::Rect OnScreen(engine::Scene& scene, engine::Vector3 centre, engine::Vector2 size) {
  engine::Vector2 a = ScreenPoint(scene, centre - engine::Vector3{size.x / 2, size.y / 2, 0});
  engine::Vector2 b = ScreenPoint(scene, centre + engine::Vector3{size.x / 2, size.y / 2, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The element's rectangle on the screen canvas, through its world canvas.
engine::Rect OnScreen(engine::Scene& scene, const engine::RectTransform& rt) {
  const engine::Canvas* canvas = nullptr;
  for (const engine::GameObject* o = &rt.gameObject(); o && !canvas; o = o->parent())
    canvas = o->GetComponent<engine::Canvas>();
  engine::Rect r = rt.CanvasRect();
  engine::Vector2 a = engine::WorldCanvasToWorld(*canvas, {r.x, r.y});
  engine::Vector2 b = engine::WorldCanvasToWorld(*canvas, {r.xMax(), r.yMax()});
  engine::Vector2 sa = ScreenPoint(scene, {a.x, a.y, 0}), sb = ScreenPoint(scene, {b.x, b.y, 0});
  return {sa.x, sa.y, sb.x - sa.x, sb.y - sa.y};
}

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(JumpButtonsTest, AtLevelNineTheQueueHeadsTapSendsTheVisitor) {
  engine::LogCapture quiet;
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("lvl", 9); });
  engine::Button* jump = nullptr;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        jump = w.economy().adsLvlUpButtons.at(0).Get();
        return w.Head(0) && jump && jump->gameObject().activeInHierarchy();
      },
      10))
      << "no jump button offered at level 9";
  w.Step();  // placed after the frame that showed it
  engine::Ref<stageMan> head(w.Head(0));
  ASSERT_TRUE(head);
  engine::Vector3 body = head->transform().position() + engine::Vector3{0, 0.6f, 0};
  w.world().input().TapCanvas(ScreenPoint(w.scene(), body));
  w.Run(0.5);
  EXPECT_TRUE(head && head->isPress && head->target) << "the tap did not send the visitor";
  EXPECT_EQ(w.stats().lvl, 9);  // no advertised jump was taken

  // The button is over the lock pill of the floor level 10 opens, the sauna, and clear of every
  // queue, place and "+" button of the hot tubs below.
  EXPECT_EQ(scene::JumpButtons::FloorFor(0), 1);
  engine::Rect button = OnScreen(w.scene(), *jump->gameObject().rectTransform());
  engine::Rect pill = OnScreen(w.scene(), *w.Floor(1).textBg->gameObject().rectTransform());
  EXPECT_TRUE(Overlap(button, pill));
  stageController& floor = w.Floor(0);
  engine::Vector3 q = floor.queuePositions[1]->position();
  EXPECT_FALSE(
      Overlap(button, OnScreen(w.scene(), q + engine::Vector3{0, 0.55f, 0}, {1.6f, 1.2f})));
  for (auto& place : floor.places) {
    auto* sprite = place->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(Overlap(button, OnScreen(w.scene(), place->transform().position(), sprite->size)));
  }
  for (auto& plus : floor.addButtons)
    EXPECT_FALSE(Overlap(button, OnScreen(w.scene(), *plus->gameObject().rectTransform())));

  // Where it is, it still does its work: the advertisement, then the jump onto the new floor.
  w.world().input().TapCanvas(button.center());
  w.Run(0.2);
  engine::GameObject* watched = nullptr;
  for (engine::GameObject* o : w.scene().FindAllByName("GN_CloseTrue"))
    if (o->activeInHierarchy()) watched = o;
  ASSERT_NE(watched, nullptr) << "the jump's advertisement did not open";
  w.world().input().TapCanvas(watched->rectTransform()->CanvasRect().center());
  w.Run(0.2);
  EXPECT_EQ(w.stats().lvl, 10);
  EXPECT_EQ(w.stats().stage(1).PlacesOpened, 1);
  EXPECT_FALSE(jump->gameObject().activeSelf());
}

}  // namespace
