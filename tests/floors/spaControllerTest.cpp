#include <gtest/gtest.h>

#include "economy/Utility.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RunStatics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "floors/FloorWorld.h"
#include "floors/spaController.h"
#include "floors/stageController.h"

namespace {

// A place taken by a visitor on floor 0, seated and treated.
spaController& TreatedPlace(FloorWorld& w) {
  spaController& place = w.Place(0, 1);
  EXPECT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 5));
  w.TapVisitor(*w.Head(0));
  EXPECT_TRUE(w.RunUntil([&] { return place.isWash && place.boxCollider2D->enabled(); }, 8));
  return place;
}

TEST(spaControllerTest, ATapAddsTwoAndAHalfSecondsAndOnePast8_5EndsTheTreatment) {
  struct Case {
    float clock;
    bool ends;
    float after;
  };
  engine::RunStatics::StartRun();  // no panel open
  for (const Case& c : {Case{6.1f, true, 10.6f}, Case{5.9f, false, 8.4f}, Case{0, false, 0}}) {
    engine::Scene scene;
    auto& place = scene.CreateObject("Place").AddComponent<spaController>();
    place.isWash = true;
    place.washTime = c.clock;
    place.TipsTap();
    EXPECT_EQ(!place.isWash, c.ends) << c.clock;
    EXPECT_FLOAT_EQ(place.washTime, c.after) << c.clock;
  }
}

TEST(spaControllerTest, TapsDoNothingWhileAPanelIsOpen) {
  engine::Scene scene;
  auto& place = scene.CreateObject("Place").AddComponent<spaController>();
  place.isWash = true;
  place.washTime = 7;
  Utility::isActive = true;
  place.TipsTap();
  EXPECT_FLOAT_EQ(place.washTime, 7);
  EXPECT_TRUE(place.isWash);
}

TEST(spaControllerTest, EndWashEndsOnlyARunningTreatment) {
  engine::Scene scene;
  auto& place = scene.CreateObject("Place").AddComponent<spaController>();
  place.EndWash();
  EXPECT_FLOAT_EQ(place.washTime, 0);
  place.isWash = true;
  place.washTime = 3;
  place.EndWash();
  EXPECT_FALSE(place.isWash);
  EXPECT_FLOAT_EQ(place.washTime, 9.1f);
}

// The treatment's progress shows on the place from its start; a tap makes it jump and sparkle.
TEST(spaControllerTest, TheClockRunsNineSecondsAndItsBarOnThePlaceJumpsWithATap) {
  FloorWorld w;
  spaController& place = TreatedPlace(w);
  w.Step();
  ASSERT_TRUE(place.bar->gameObject().activeSelf());
  EXPECT_TRUE(place.barBg->gameObject().activeSelf());
  EXPECT_NEAR(place.bar->fillAmount(), place.washTime / 9, 1e-6);
  // On the place: inside its box, at its foot.
  auto* own = place.gameObject().GetComponent<engine::SpriteRenderer>();
  engine::Vector3 c = place.transform().position();
  for (const engine::Image* img : {place.barBg.Get(), place.bar.Get()}) {
    const auto* canvas = img->gameObject().GetComponentInParent<engine::Canvas>();
    engine::Rect r = img->rectTransform()->CanvasRect();
    engine::Vector2 a = engine::WorldCanvasToWorld(*canvas, {r.x, r.y});
    engine::Vector2 b = engine::WorldCanvasToWorld(*canvas, {r.xMax(), r.yMax()});
    EXPECT_GE(a.x, c.x - own->size.x / 2);
    EXPECT_LE(b.x, c.x + own->size.x / 2);
    EXPECT_GE(a.y, c.y - own->size.y / 2);
    EXPECT_LE(b.y, c.y);
  }
  EXPECT_FALSE(place.tapSparkle->isPlaying());
  float before = place.bar->fillAmount();
  w.TapPlace(place);
  w.Step();
  EXPECT_NEAR(place.bar->fillAmount() - before, 2.5f / 9, 0.01f);
  EXPECT_TRUE(place.tapSparkle->isPlaying());
  w.Run(1);
  EXPECT_FALSE(place.tapSparkle->isPlaying());  // a short one
  // Where the clock would have started without the tap's 2.5 seconds.
  double start = w.Now() - place.washTime;
  ASSERT_TRUE(w.RunUntil([&] { return !place.isWash; }, 12));
  EXPECT_NEAR(w.Now() - start, 9, 0.1);
  w.Step();
  EXPECT_FALSE(place.bar->gameObject().activeSelf());
}

// The clock stops growing at 9: one that lands on 9.0 exactly counts as finished.
TEST(spaControllerTest, AClockOnExactlyNineLetsTheVisitorGo) {
  FloorWorld w;
  spaController& place = TreatedPlace(w);
  stageMan* man = nullptr;
  for (stageMan* m : w.scene().FindObjectsOfType<stageMan>())
    if (m->target == &place) man = m;
  ASSERT_NE(man, nullptr);
  place.washTime = 9.0f;
  w.Run(0.05);
  EXPECT_FLOAT_EQ(place.washTime, 0);  // freed
  EXPECT_TRUE(man->moveToExit);
}

TEST(spaControllerTest, TheSolariumLampComesOnAfter0_3SecondsAndGoesOffWithTheTreatment) {
  FloorWorld w([](platform::KeyValueStore& s) { FloorWorld::OpenAtStart(s, 6, 1, 60); });
  spaController& place = w.Place(6, 1);
  auto* bed = place.gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(6) != nullptr; }, 5));
  w.TapVisitor(*w.Head(6));
  ASSERT_TRUE(w.RunUntil([&] { return place.isWash; }, 8));
  double began = w.Now();
  ASSERT_TRUE(w.RunUntil([&] { return place.lamp->activeSelf(); }, 1));
  EXPECT_NEAR(w.Now() - began, 0.3, 2.0 / 60);
  EXPECT_EQ(bed->sprite, place.closedSolarium);
  EXPECT_EQ(bed->sortingOrder, 8);
  place.EndWash();
  w.Step();
  EXPECT_FALSE(place.lamp->activeSelf());
  EXPECT_EQ(bed->sprite, place.openSolarium);
  EXPECT_EQ(bed->sortingOrder, 4);
}

// Each frame of the solarium's first second starts a lamp timer, not only the first one: the lamp
// put out by hand half a second in is lit again by a later frame's timer.
TEST(spaControllerTest, EveryFrameOfTheSolariumsFirstSecondStartsALampTimer) {
  FloorWorld w([](platform::KeyValueStore& s) { FloorWorld::OpenAtStart(s, 6, 1, 60); });
  spaController& place = w.Place(6, 1);
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(6) != nullptr; }, 5));
  w.TapVisitor(*w.Head(6));
  ASSERT_TRUE(w.RunUntil([&] { return place.isWash; }, 8));
  ASSERT_TRUE(w.RunUntil([&] { return place.lamp->activeSelf(); }, 1));
  w.Run(0.2);
  ASSERT_LT(place.washTime, 1);
  place.lamp->SetActive(false);
  w.Step();
  EXPECT_TRUE(place.lamp->activeSelf());
}

// The props are put again only when something changed them: what a tap or the lamp's timer shows
// on a place without a treatment is hidden again by the next frame.
TEST(spaControllerTest, WhatATapOrTheLampShowsOnAnEmptyPlaceGoesAgainTheNextFrame) {
  FloorWorld w([](platform::KeyValueStore& s) { FloorWorld::OpenAtStart(s, 6, 1, 60); });
  spaController& place = w.Place(6, 1);
  auto* bed = place.gameObject().GetComponent<engine::SpriteRenderer>();
  w.Run(0.1);
  ASSERT_FALSE(place.isWash);
  // A tap on a clock left running without a treatment shows the bar for that frame only.
  place.washTime = 3;
  place.TipsTap();
  EXPECT_TRUE(place.bar->gameObject().activeSelf());
  w.Step();
  EXPECT_FALSE(place.bar->gameObject().activeSelf());
  EXPECT_FALSE(place.barBg->gameObject().activeSelf());
  place.washTime = 0;

  // A treatment ended before its lamp came on: the lamp's timer still fires and is undone.
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(6) != nullptr; }, 5));
  w.TapVisitor(*w.Head(6));
  ASSERT_TRUE(w.RunUntil([&] { return place.isWash; }, 8));
  w.Step();
  EXPECT_EQ(bed->sprite, place.closedSolarium);
  place.EndWash();
  for (int i = 0; i < 30; ++i) {
    w.Step();
    EXPECT_FALSE(place.lamp->activeSelf()) << i;
  }
  EXPECT_EQ(bed->sprite, place.openSolarium);
  EXPECT_EQ(bed->sortingOrder, 4);
}

}  // namespace
