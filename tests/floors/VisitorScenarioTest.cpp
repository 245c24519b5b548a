#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/Utility.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "floors/FloorFigure.h"
#include "floors/FloorWorld.h"
#include "floors/Walking.h"
#include "floors/employerScript.h"
#include "floors/profitTextScript.h"

namespace {

// What one visitor did between its spawn and its exit.
struct Journey {
  bool served = false;                 // reached the head and was sent
  bool treated = false;                // sat in its place while the place's clock ran
  bool gone = false;                   // reached the exit and was destroyed
  bool stayedInside = true;            // never left the floor's room
  std::vector<std::string> rowPoints;  // the row waypoints it passed, in order
  std::string layerInPlace;
  int drawOrderInPlace = 0;
  bool landedAtPoolSide = false;
  bool gotOutBelowPlace = false;  // the bathhouse's get-out pose, 0.15 below its lying pose
  // The figure's box on the way in, in the place and on its last step out.
  engine::Vector2 sizeWalking, sizeInPlace, sizeLeaving;
};

// Serves one visitor of floor n at place `number` (the only free one) by a tap at the head.
Journey ServeOne(FloorWorld& w, int n, int number) {
  Journey j;
  stageController& floor = w.Floor(n);
  spaController& place = w.Place(n, number);
  floor.moveTarget = {engine::Ref<spaController>(&place)};
  if (!w.RunUntil([&] { return w.Head(n) != nullptr; }, 10)) return j;
  engine::Ref<stageMan> man(w.Head(n));
  w.TapVisitor(*man);
  w.Step();
  j.served = man && man->isPress && man->target == &place;
  if (!j.served) return j;
  j.sizeWalking = man->character->size;
  engine::Vector3 origin = floor.transform().position();
  // Where the floor's pose puts a treated visitor in the place (its feet).
  engine::Vector2 feet =
      floor.placePose.Feet(place.gameObject().GetComponent<engine::SpriteRenderer>()->size);
  engine::Vector3 seat = place.transform().position() + engine::Vector3{feet.x, feet.y, 0};
  auto rowName = [&](engine::Vector3 p) -> std::string {
    for (auto* row : {&floor.movePointsUp, &floor.movePointDown})
      for (size_t i = 0; i < row->size(); ++i)
        if (Walking::Same(p, (*row)[i]->position()))
          return std::string(row == &floor.movePointsUp ? "Up" : "Down") + std::to_string(i);
    return {};
  };
  for (int frame = 0; frame < 60 * 40 && man; ++frame) {
    engine::Vector3 p = man->transform().position();
    if (std::abs(p.x - origin.x) > 3.6f || std::abs(p.y - origin.y) > 1.3f) j.stayedInside = false;
    if (std::string name = rowName(p);
        !name.empty() && (j.rowPoints.empty() || j.rowPoints.back() != name))
      j.rowPoints.push_back(name);
    if (place.isWash && Walking::Same(p, seat)) {
      j.treated = true;
      j.layerInPlace = man->character->sortingLayer;
      j.drawOrderInPlace = man->character->sortingOrder;
      j.sizeInPlace = man->character->size;
    }
    j.sizeLeaving = man->character->size;
    // The pool side is where the swimmer is put; the next step already walks on from it.
    if (floor.poolDownPoint &&
        engine::Vector3::Distance(p, floor.poolDownPoint->position()) < 0.05f)
      j.landedAtPoolSide = true;
    engine::Vector3 below = seat - engine::Vector3{0, 0.15f, 0};
    if (man->moveToExit && Walking::Same(p, below)) j.gotOutBelowPlace = true;
    w.Step();
  }
  j.gone = !man;
  return j;
}

struct RouteCase {
  const char* name;
  int floor;
  int place;
  int level;
  int placesOpen;
  std::vector<std::string> row;  // row waypoints it must pass, in order
  const char* layer;
  int order;
};

class VisitorRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(VisitorRouteTest, WalksTheRowClimbsInAndLeavesThroughTheExit) {
  const RouteCase& c = GetParam();
  FloorWorld w([&](platform::KeyValueStore& s) {
    FloorWorld::OpenAtStart(s, c.floor, c.placesOpen, c.level);
  });
  w.Step();
  Journey j = ServeOne(w, c.floor, c.place);
  EXPECT_TRUE(j.served);
  EXPECT_TRUE(j.treated);
  EXPECT_TRUE(j.gone);
  EXPECT_TRUE(j.stayedInside);
  // The expected waypoints in order among those passed (a straight walk may cross others).
  auto at = j.rowPoints.begin();
  for (const std::string& point : c.row) {
    at = std::find(at, j.rowPoints.end(), point);
    EXPECT_NE(at, j.rowPoints.end()) << point << " not passed in order";
  }
  EXPECT_EQ(j.layerInPlace, c.layer);
  EXPECT_EQ(j.drawOrderInPlace, c.order);
  EXPECT_EQ(j.landedAtPoolSide, c.floor == 11);
  // In the place the figure is drawn in the floor's pose box, and on the route in its own again.
  engine::Vector2 pose = w.Floor(c.floor).placePose.Size(
      w.Place(c.floor, c.place).gameObject().GetComponent<engine::SpriteRenderer>()->size);
  EXPECT_FLOAT_EQ(j.sizeInPlace.y, pose.y);
  EXPECT_FLOAT_EQ(j.sizeInPlace.x, pose.x);
  EXPECT_EQ(j.sizeLeaving, j.sizeWalking);
  EXPECT_EQ(j.gotOutBelowPlace, c.floor == 10);
  // The place is free again and nobody is left in it.
  const auto& free = w.Floor(c.floor).moveTarget;
  EXPECT_NE(std::find(free.begin(), free.end(), &w.Place(c.floor, c.place)), free.end());
  EXPECT_FALSE(w.Place(c.floor, c.place).isWash);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, VisitorRouteTest,
    ::testing::Values(
        // The upper row: in at its start, along to the place, out along the same row.
        RouteCase{"HotTubsUpper", 0, 2, 1, 3, {"Up0", "Up2", "Up4"}, "Default", 6},
        // The lower row is drawn in front, on the "spa" layer.
        RouteCase{"HotTubsLower", 0, 5, 1, 6, {"Down0", "Down2", "Down4"}, "spa", 7},
        // The sauna's upper row holds four places.
        RouteCase{"SaunaFourthUpper", 1, 4, 10, 8, {"Up0", "Up4", "Up5"}, "Default", 6},
        RouteCase{"SaunaFirstLower", 1, 5, 10, 8, {"Down0", "Down1", "Down5"}, "spa", 7},
        RouteCase{"Bathhouse", 10, 1, 80, 1, {"Up0", "Up1", "Up4"}, "Default", 6},
        // The pool: in at the row's start, out at its end and onto the pool side.
        RouteCase{"PoolUpper", 11, 3, 90, 3, {"Up0", "Up4"}, "Default", 6},
        RouteCase{"PoolLower", 11, 4, 90, 6, {"Down0", "Down4"}, "spa", 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The climb into the place and the get-out glide with their clips, frame by frame, from the
// route to the pose in the place and back (the figure's LateUpdate runs only during them).
TEST(VisitorScenarioTest, TheFigureGlidesIntoItsPlaceAndOutWithTheClips) {
  FloorWorld w;
  spaController& place = w.Place(0, 1);
  w.Floor(0).moveTarget = {engine::Ref<spaController>(&place)};
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 10));
  engine::Ref<stageMan> man(w.Head(0));
  w.TapVisitor(*man);
  // Each passage's distinct positions while its clip plays, and whether they keep closing in on
  // where the clip ends.
  struct Glide {
    std::vector<engine::Vector3> at;
    bool closingIn = true;
  };
  Glide in, out;
  engine::Vector2 feet =
      w.Floor(0).placePose.Feet(place.gameObject().GetComponent<engine::SpriteRenderer>()->size);
  engine::Vector3 seat = place.transform().position() + engine::Vector3{feet.x, feet.y, 0};
  engine::Vector3 landing = man->touchDownPoint ? man->touchDownPoint->position() : seat;
  for (int frame = 0; frame < 60 * 30 && man; ++frame) {
    w.Step();
    if (!man) break;
    if (man->touchDownPoint) landing = man->touchDownPoint->position();
    const std::string& clip = man->character->currentAnimation();
    Glide* g = clip == man->myClimbAnim ? &in : clip == man->myGetOutAnim ? &out : nullptr;
    if (!g) continue;
    engine::Vector3 p = man->transform().position();
    engine::Vector3 goal = g == &in ? seat : landing;
    if (!g->at.empty() &&
        engine::Vector3::Distance(p, goal) > engine::Vector3::Distance(g->at.back(), goal) + 1e-5f)
      g->closingIn = false;
    if (g->at.empty() || !Walking::Same(p, g->at.back())) g->at.push_back(p);
  }
  EXPECT_GE(in.at.size(), 5u);
  EXPECT_TRUE(in.closingIn);
  EXPECT_GE(out.at.size(), 5u);
  EXPECT_TRUE(out.closingIn);
}

TEST(VisitorScenarioTest, APaymentIsTheFeeInMoneyAndExperienceSavedAtOnce) {
  FloorWorld w;
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 5));
  w.TapVisitor(*w.Head(0));
  w.Step();
  EXPECT_EQ(w.stats().money, "20");
  EXPECT_EQ(w.stats().exp, "20");
  bool savedMoney = false, savedExp = false;
  for (const auto& e : w.store().SavedEntries()) {
    savedMoney |= e.key == "money" && e.textValue == "20";
    savedExp |= e.key == "exp" && e.textValue == "20";
  }
  EXPECT_TRUE(savedMoney);
  EXPECT_TRUE(savedExp);
  // A "+20" label floats over the queue and is gone 43 frames later.
  engine::GameObject* canvas = w.scene().Find("stage0Canvas");
  ASSERT_NE(canvas, nullptr);
  engine::Ref<engine::GameObject> label(canvas->FindChild("ProfitText"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "+20");
  for (int i = 0; i < 42; ++i) w.Step();
  EXPECT_TRUE(label);
  w.Step();
  EXPECT_FALSE(label);
}

TEST(VisitorScenarioTest, TheFloorsOfTheSecondHousePayIntoItsBank) {
  FloorWorld w([](platform::KeyValueStore& s) {
    FloorWorld::OpenAtStart(s, 11, 1, 90);
    s.SetString("expToLvl", "100000");  // no level-up in between
  });
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(11) != nullptr; }, 5));
  w.TapVisitor(*w.Head(11));
  w.Step();
  EXPECT_EQ(w.stats().money, "0");
  EXPECT_EQ(w.stats().exp, "130");
  EXPECT_EQ(HouseMoney::Instance()->moneyInHouse.at(1), 130);
}

TEST(VisitorScenarioTest, TheQueueHoldsThreeAndMovesUpWhenTheHeadIsSent) {
  FloorWorld w;
  stageController& floor = w.Floor(0);
  ASSERT_TRUE(w.RunUntil([&] { return !floor.positionsFree[2]; }, 6));
  w.Run(3);
  EXPECT_EQ(floor.queueList.size(), 3u);  // nobody spawns while the last slot is taken
  EXPECT_EQ(floor.queue, 3);
  stageMan* second = floor.queueList[1].Get();
  w.TapVisitor(*w.Head(0));
  w.Step();
  ASSERT_TRUE(w.RunUntil([&] { return second->posNum == 1; }, 3));
  EXPECT_TRUE(Walking::Same(second->transform().position(), floor.queuePositions[0]->position()));
  // Taps on the visitors behind the head only hurry them.
  stageMan* third = floor.queueList[1].Get();
  ASSERT_TRUE(w.RunUntil([&] { return third->posNum == 2; }, 3));
  w.TapVisitor(*third);
  w.Step();
  EXPECT_FALSE(third->isPress);
  EXPECT_TRUE(third->clickBoost);
}

// The list of the queue and its slots can disagree (a visitor reaches the head slot past one that
// stopped short): the one tapped in the head slot is the one sent, and the other keeps waiting.
TEST(VisitorScenarioTest, TheTappedHeadIsSentEvenWhenItIsNotFirstInTheList) {
  FloorWorld w;
  stageController& floor = w.Floor(0);
  ASSERT_TRUE(w.RunUntil([&] { return !floor.positionsFree[2]; }, 6));
  w.Run(3);
  ASSERT_EQ(floor.queueList.size(), 3u);
  engine::Ref<stageMan> head(w.Head(0));
  ASSERT_TRUE(head);
  ASSERT_EQ(floor.queueList.front().Get(), head.Get());
  std::swap(floor.queueList[0], floor.queueList[1]);
  engine::Ref<stageMan> other = floor.queueList.front();
  engine::Vector3 slot = head->transform().position();
  w.TapVisitor(*head);
  w.Step();
  EXPECT_TRUE(head->target) << "the tapped visitor got the place";
  EXPECT_FALSE(other->target);
  EXPECT_EQ(std::count_if(floor.queueList.begin(), floor.queueList.end(),
                          [&](const engine::Ref<stageMan>& v) { return v.Get() == head.Get(); }),
            0);
  EXPECT_EQ(floor.queueList.front().Get(), other.Get());
  EXPECT_EQ(w.stats().money, "20");
  w.Run(1);
  engine::Vector3 now = head->transform().position();
  EXPECT_GT(std::hypot(now.x - slot.x, now.y - slot.y), 0.5f) << "and it walks";
}

TEST(VisitorScenarioTest, TheEmployeeSendsTheHeadHalfASecondAfterItArrivesAndTapsDoNot) {
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("stage0TipsLvl", 2); });
  w.Step();
  stageController& floor = w.Floor(0);
  ASSERT_TRUE(floor.employerScript);
  stageMan* head = nullptr;
  ASSERT_TRUE(w.RunUntil([&] { return (head = w.Head(0)) != nullptr; }, 5));
  double arrived = w.Now();
  engine::Ref<stageMan> man(head);
  w.TapVisitor(*man);
  w.Step();
  EXPECT_FALSE(man->target);  // the tap did not send it
  ASSERT_TRUE(w.RunUntil([&] { return static_cast<bool>(man->target); }, 2));
  EXPECT_NEAR(w.Now() - arrived, 0.5, 0.05);
  EXPECT_EQ(w.stats().money, "20");
  EXPECT_EQ(floor.employerScript->state, StateAnim::GREET);
}

TEST(VisitorScenarioTest, AnOpenPanelBlocksTapsButNotTheEmployee) {
  for (int tipsLvl : {1, 2}) {
    FloorWorld w([&](platform::KeyValueStore& s) { s.SetInt("stage0TipsLvl", tipsLvl); });
    ASSERT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 5));
    Utility::isActive = true;
    engine::Ref<stageMan> man(w.Head(0));
    w.TapVisitor(*man);
    w.Run(1);
    EXPECT_EQ(static_cast<bool>(man->target), tipsLvl > 1) << "personnel level " << tipsLvl;
  }
}

// Tips: only a tap that finishes a treatment pays them, and only on a staffed floor.
TEST(VisitorScenarioTest, TipsComeOnlyFromTapFinishedTreatmentsOnStaffedFloors) {
  struct Case {
    int tipsLvl;
    bool tap;
    const char* moneyAfter;  // the fee of 20 and a tip of 5 % (1) when it is paid
  };
  for (const Case& c : {Case{2, true, "21"}, Case{2, false, "20"}, Case{1, true, "20"}}) {
    FloorWorld w([&](platform::KeyValueStore& s) {
      s.SetInt("stage0TipsLvl", c.tipsLvl);
      s.SetFloat("stage0TipsPercent", 5);
    });
    spaController& place = w.Place(0, 1);
    ASSERT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 5));
    if (c.tipsLvl == 1) w.TapVisitor(*w.Head(0));
    ASSERT_TRUE(w.RunUntil([&] { return place.isWash && place.boxCollider2D->enabled(); }, 8));
    if (c.tap) {
      for (int i = 0; i < 4 && place.isWash; ++i) {
        w.TapPlace(place);
        w.Step();
      }
      EXPECT_FALSE(place.isWash);
      EXPECT_GT(place.washTime, 10.5f);
    } else {
      ASSERT_TRUE(w.RunUntil([&] { return !place.isWash; }, 12));
    }
    w.Step();
    EXPECT_EQ(w.stats().money, c.moneyAfter) << "personnel " << c.tipsLvl << " tap " << c.tap;
  }
}

TEST(VisitorScenarioTest, StarModeSendsAwayAVisitorOnItsWayWithoutTreatment) {
  FloorWorld w;
  stageController& floor = w.Floor(0);
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 5));
  engine::Ref<stageMan> man(w.Head(0));
  w.TapVisitor(*man);
  w.Step();
  floor.isVip = true;
  floor.charNum = 6;  // exhausted: no star comes, the mode only clears the floor
  w.Step();
  w.Step();
  EXPECT_FALSE(man->target);
  EXPECT_TRUE(man->moveToExit);
  EXPECT_FALSE(man->moveFromBath);
  EXPECT_EQ(floor.moveTarget.size(), 1u);  // the place came back
  ASSERT_TRUE(w.RunUntil([&] { return !man; }, 15));
  EXPECT_EQ(w.stats().money, "20");  // the fee stays paid
  EXPECT_FALSE(w.Place(0, 1).isWash);
}

}  // namespace
