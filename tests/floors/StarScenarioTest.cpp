#include <set>

#include <gtest/gtest.h>

#include "engine/Text.h"
#include "floors/FloorWorld.h"
#include "floors/Walking.h"
#include "floors/starScript.h"

namespace {

struct StarCase {
  int floor;
  int level;
  int placesOpen;
  int freePlaces;  // places left free when star mode starts
  int stars;       // stars that come
  int feeOfFloor;
};

class StarModeTest : public ::testing::TestWithParam<StarCase> {};

// Star mode sends one star per free place, up to 8 on the sauna and 6 elsewhere, each paying four
// times the fee where it passes the head of the queue, then ends by itself.
TEST_P(StarModeTest, SendsOneStarPerFreePlaceAndPaysFourTimesTheFee) {
  const StarCase& c = GetParam();
  FloorWorld w([&](platform::KeyValueStore& s) {
    FloorWorld::OpenAtStart(s, c.floor, c.placesOpen, c.level);
    s.SetString("expToLvl", "1000000");
  });
  w.Step();
  stageController& floor = w.Floor(c.floor);
  floor.moveTarget.resize(static_cast<size_t>(c.freePlaces));
  floor.charNum = 0;
  floor.isVip = true;
  std::set<uint64_t> seen;
  std::set<int> skins;
  std::set<uint64_t> treated;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    for (starScript* star : w.scene().FindObjectsOfType<starScript>()) {
      if (seen.insert(star->instanceId()).second) skins.insert(star->charNum);
      if (star->inBath) treated.insert(star->instanceId());
    }
    w.Step();
  }
  EXPECT_EQ(static_cast<int>(seen.size()), c.stars);
  EXPECT_EQ(static_cast<int>(skins.size()), c.stars);  // skins 0, 1, ... in turn
  EXPECT_EQ(static_cast<int>(treated.size()), c.stars);
  EXPECT_FALSE(floor.isVip);
  EXPECT_TRUE(w.scene().FindObjectsOfType<starScript>().empty());  // all have left
  double paid = 4.0 * c.feeOfFloor * c.stars;
  double banked =
      floor.houseId == 0 ? std::stod(w.stats().money) : HouseMoney::Instance()->moneyInHouse.at(1);
  EXPECT_EQ(banked, paid);
  EXPECT_EQ(std::stod(w.stats().exp), paid);
  EXPECT_EQ(floor.moveTarget.size(), static_cast<size_t>(c.freePlaces));
}

INSTANTIATE_TEST_SUITE_P(Floors, StarModeTest,
                         ::testing::Values(StarCase{1, 10, 8, 8, 8, 30},
                                           StarCase{5, 30, 6, 6, 6, 70},
                                           StarCase{5, 30, 6, 3, 3, 70}));

TEST(StarScenarioTest, AStarWalksThroughTheHeadSlotPastAWaitingVisitorAndIgnoresTaps) {
  FloorWorld w([](platform::KeyValueStore& s) {
    s.SetInt("stage0PlacesOpened", 2);
    s.SetInt("stage0PlacesCanBeOpened", 2);
  });
  stageController& floor = w.Floor(0);
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 5));
  floor.charNum = 0;
  floor.isVip = true;
  starScript* star = nullptr;
  ASSERT_TRUE(
      w.RunUntil([&] { return (star = w.scene().FindObjectOfType<starScript>()) != nullptr; }, 2));
  engine::Ref<starScript> ref(star);
  ASSERT_TRUE(w.RunUntil([&] { return ref->inFirstPoint; }, 5));
  EXPECT_TRUE(floor.positionsFree[0] == false);  // the visitor still holds the head slot
  EXPECT_EQ(w.stats().money, "80");              // four times the fee of 20
  // Its label reads four times the fee.
  bool label = false;
  for (engine::GameObject* o : w.scene().FindAllByName("ProfitText"))
    label |= o->GetComponent<engine::Text>()->text == "+80";
  EXPECT_TRUE(label);
  w.TapAt(ref->transform().position() + engine::Vector3{0, 0.6f, 0});
  w.Step();
  EXPECT_LT(ref->speed, 1.5f * ref->mainSpeed);  // no tap hurries a star
  // The visitor at the head is not sent while star mode is on.
  engine::Ref<stageMan> man(w.Head(0));
  w.TapVisitor(*man);
  w.Step();
  EXPECT_FALSE(man->isPress);
}

}  // namespace
