#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "floors/FloorWorld.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "state/Stats.h"

namespace {

// Record fields the refresh reads, set for one test and put back after it.
class RecordGuard {
 public:
  RecordGuard() : saved_(Stats::getInstanse()) {}
  ~RecordGuard() {
    Stats& s = Stats::getInstanse();
    s.spaEntryFeePercent = saved_.spaEntryFeePercent;
    s.spaTipsPercent = saved_.spaTipsPercent;
    s.money = saved_.money;
  }

 private:
  Stats saved_;
};

struct FeeCase {
  const char* base;
  float spaFeePercent, floorFeePercent, spaTipsPercent, floorTipsPercent;
  int open;
  const char* fee;
  const char* tips;
};

// Fees and tips in single precision, rounded halves to even.
TEST(stageControllerTest, FeeAndTipFollowTheRoundingVectors) {
  RecordGuard guard;
  const FeeCase cases[] = {
      {"100", 10, 0, 5, 0, 1, "110", "6"},  // tips 5.5 round to the even 6
      {"50", 0, 0, 5, 0, 1, "50", "2"},     // tips 2.5 round to the even 2
      {"15", 0, 10, 0, 0, 1, "16", "0"},    // 16.5 rounds to 16
      {"25", 0, 10, 0, 0, 1, "28", "0"},    // 27.5 rounds to 28
      {"20", 0, 0, 0, 0, 1, "20", "0"},
      {"20", 50, 0, 0, 0, 0, "0", "0"},  // a closed floor charges nothing
  };
  engine::Scene scene;
  auto& sc = scene.CreateObject("stage1_0").AddComponent<stageController>();
  for (const FeeCase& c : cases) {
    Stats::getInstanse().spaEntryFeePercent = c.spaFeePercent;
    Stats::getInstanse().spaTipsPercent = c.spaTipsPercent;
    // The fee counts from the second refresh: the first one learns that the floor is open.
    for (int pass = 0; pass < 2; ++pass)
      sc.GetStat(c.floorFeePercent, "100", 1, 1, "200", "0", "110", c.open, c.open, 1,
                 c.floorTipsPercent, c.base);
    EXPECT_EQ(sc.stageFee, c.fee) << "base " << c.base;
    EXPECT_EQ(sc.stageFeeDouble, std::stod(c.fee));
    EXPECT_EQ(sc.stageTips, c.tips) << "base " << c.base;
  }
}

// The fee and tip texts are formatted again only when their inputs change; every input and a
// text written over from outside still show at the next refresh.
TEST(stageControllerTest, TheFeeFollowsEveryInputAndSurvivesBeingWrittenOver) {
  RecordGuard guard;
  engine::Scene scene;
  auto& sc = scene.CreateObject("stage1_0").AddComponent<stageController>();
  Stats::getInstanse().spaEntryFeePercent = 0;
  Stats::getInstanse().spaTipsPercent = 10;
  auto refresh = [&sc](const char* base, float floorFee, float floorTips) {
    for (int pass = 0; pass < 2; ++pass)
      sc.GetStat(floorFee, "100", 1, 1, "200", "0", "110", 1, 1, 2, floorTips, base);
  };
  refresh("100", 0, 0);
  EXPECT_EQ(sc.stageFee, "100");
  EXPECT_EQ(sc.stageTips, "10");
  refresh("200", 0, 0);  // the base fee
  EXPECT_EQ(sc.stageFee, "200");
  refresh("200", 50, 0);  // the floor's fee percent
  EXPECT_EQ(sc.stageFee, "300");
  EXPECT_EQ(sc.stageFeeDouble, 300);
  Stats::getInstanse().spaEntryFeePercent = 50;  // the spa-wide one
  refresh("200", 50, 0);
  EXPECT_EQ(sc.stageFee, "400");
  refresh("200", 50, 10);  // the floor's tips percent
  EXPECT_EQ(sc.stageTips, "80");
  sc.stageFee = "1";
  sc.stageTips = "2";
  refresh("200", 50, 10);
  EXPECT_EQ(sc.stageFee, "400");
  EXPECT_EQ(sc.stageTips, "80");
  EXPECT_EQ(sc.stageFeeDouble, 400);
}

TEST(stageControllerTest, TheUpgradeIndicatorNeedsMoneyAboveAPriceAndSomethingLeftToBuy) {
  RecordGuard guard;
  struct Case {
    const char* money;
    int levels;    // fee and personnel level
    int capacity;  // against maxCapacity 6
    bool canBuy;
    int open = 1;  // places open: 0 while the floor is locked
  };
  const Case cases[] = {
      {"100", 1, 1, false},  // equal to the cheapest price does not count
      {"101", 1, 1, true},
      {"1e9", 30, 6, false},  // everything bought
      {"1e9", 30, 5, true},
      {"1e9", 1, 1, false, 0},  // a locked floor offers nothing, however rich the player
  };
  engine::Scene scene;
  auto& sc = scene.CreateObject("stage1_0").AddComponent<stageController>();
  auto& img = scene.CreateUIObject("Img").AddComponent<engine::Image>();
  sc.UpButtonImg = &img;
  sc.upSprite = "up";
  sc.infoSprite = "info";
  for (const Case& c : cases) {
    Stats::getInstanse().money = c.money;
    sc.GetStat(0, "100", c.levels, c.capacity, "200", "0", "110", c.open, c.open, c.levels, 0,
               "20");
    EXPECT_EQ(img.sprite, c.canBuy ? "up" : "info") << c.money << " " << c.levels;
  }
}

// The refresh keeps what it read last and compares the texts in place; a text that keeps its
// length and changes in a single byte, wherever that byte is, must still be seen.
TEST(stageControllerTest, EveryChangedByteOfARecordTextIsSeen) {
  RecordGuard guard;
  Stats::getInstanse().money = "0";
  engine::Scene scene;
  auto& sc = scene.CreateObject("stage1_0").AddComponent<stageController>();
  for (size_t n = 1; n <= 24; ++n) {
    for (size_t at = 0; at < n; ++at) {
      const std::string before(n, '1');
      std::string after = before;
      after[at] = '2';
      for (const std::string& text : {before, after}) {
        sc.GetStat(0, text, 1, 1, text, "0", text, 1, 1, 1, 0, text);
        ASSERT_EQ(sc.stageFeePrice, text) << n << " " << at;
        ASSERT_EQ(sc.capacityPrice, text) << n << " " << at;
        ASSERT_EQ(sc.stageTipsPrice, text) << n << " " << at;
      }
      // The base fee is parsed once per text: the new value shows (fewer digits than a float
      // holds apart are left out).
      if (n <= 6) {
        EXPECT_EQ(sc.stageProfit, std::stof(after)) << n << " " << at;
      }
    }
  }
  // The money and a price of the same length, one byte apart, on either side of each other; the
  // indicator's two looks also differ in one byte only.
  auto& img = scene.CreateUIObject("Img").AddComponent<engine::Image>();
  sc.UpButtonImg = &img;
  sc.upSprite = "glow1";
  sc.infoSprite = "glow2";
  const std::string price = "5000000000";
  const struct {
    const char* money;
    bool canBuy;
  } cases[] = {{"4000000000", false}, {"6000000000", true}, {"5000000000", false},
               {"5000000001", false}, {"5000010000", true}, {"4000010000", false}};
  for (const auto& c : cases) {
    Stats::getInstanse().money = c.money;
    sc.GetStat(0, price, 1, 1, price, "0", price, 1, 1, 1, 0, "20");
    EXPECT_EQ(img.sprite, c.canBuy ? "glow1" : "glow2") << c.money;
    img.sprite = c.canBuy ? "glow2" : "glow1";  // written over from outside: put back next time
    sc.GetStat(0, price, 1, 1, price, "0", price, 1, 1, 1, 0, "20");
    EXPECT_EQ(img.sprite, c.canBuy ? "glow1" : "glow2") << c.money;
  }
}

// In the scene: the open floor's upgrade button glows, the locked one above it stays dark.
TEST(stageControllerTest, ALockedFloorsUpgradeButtonDoesNotGlow) {
  FloorWorld w([](platform::KeyValueStore& s) { s.SetString("money", "1000000"); });
  w.Run(0.2);
  EXPECT_TRUE(w.Floor(0).upButtonAnim->GetBool("isShow"));
  for (int n = 1; n < Stats::kFloors; ++n) {
    EXPECT_FALSE(w.Floor(n).upButtonAnim->GetBool("isShow")) << n;
    EXPECT_EQ(w.Floor(n).UpButtonImg->sprite, w.Floor(n).infoSprite) << n;
  }
}

TEST(stageControllerTest, WithTwoFreePlacesTheHeadAlwaysGetsTheFirst) {
  engine::Scene scene(42);
  auto& sc = scene.CreateObject("stage1_0").AddComponent<stageController>();
  auto& first = scene.CreateObject("Place1").AddComponent<spaController>();
  auto& second = scene.CreateObject("Place2").AddComponent<spaController>();
  std::set<spaController*> given;
  for (int i = 0; i < 50; ++i) {
    auto& man = scene.CreateObject("Visitor").AddComponent<stageMan>();
    sc.queueList = {&man};
    sc.moveTarget = {&first, &second};
    sc.ChooseTarget();
    given.insert(man.target.Get());
    EXPECT_EQ(sc.moveTarget.size(), 1u);
  }
  EXPECT_EQ(given, std::set<spaController*>{&first});
  // With one free place that one is given.
  auto& man = scene.CreateObject("Visitor").AddComponent<stageMan>();
  sc.queueList = {&man};
  sc.moveTarget = {&second};
  sc.ChooseTarget();
  EXPECT_EQ(man.target, &second);
  EXPECT_TRUE(sc.moveTarget.empty());
}

TEST(stageControllerTest, VisitorsComeEvery0_6To0_8SecondsOnlyToAnOpenFloor) {
  FloorWorld w;
  stageController& open = w.Floor(0);
  stageController& closed = w.Floor(1);
  std::vector<double> spawns;
  size_t seen = 0;
  for (int frame = 0; frame < 60 * 3 && spawns.size() < 3; ++frame) {
    w.Step();
    if (open.queueList.size() > seen) {
      seen = open.queueList.size();
      spawns.push_back(w.Now());
    }
  }
  ASSERT_EQ(spawns.size(), 3u);
  for (size_t i = 1; i < spawns.size(); ++i) {
    // The wait, then at most one frame until the next spawn attempt.
    EXPECT_GE(spawns[i] - spawns[i - 1], 0.6 - 1e-6);
    EXPECT_LE(spawns[i] - spawns[i - 1], 0.8 + 2.0 / 60);
  }
  EXPECT_TRUE(closed.queueList.empty());
  EXPECT_EQ(closed.stageFeeDouble, 0);
  // Each spawn stamps the game clock under "closeTime".
  EXPECT_GT(w.store().GetInt("closeTime", 0), 0);
  EXPECT_EQ(w.store().GetInt("closeTime", 0), open.closeTime);
}

// The lock overlay at start: removed once the level has reached the floor.
TEST(stageControllerTest, FloorsUnlockAtTheirLevelsAtStart) {
  struct Case {
    int level;
    int floor;
    bool unlocked;
    const char* caption;
  };
  const Case cases[] = {
      {9, 1, false, "LEVEL 10"}, {10, 1, true, "LEVEL 10"},  {29, 5, false, "LEVEL 30"},
      {30, 5, true, "LEVEL 30"}, {49, 7, false, "LEVEL 50"}, {90, 11, true, "LEVEL 90"},
  };
  for (const Case& c : cases) {
    FloorWorld w([&](platform::KeyValueStore& s) { s.SetInt("lvl", c.level); });
    w.Step();
    stageController& floor = w.Floor(c.floor);
    EXPECT_EQ(!floor.closePanel->gameObject().activeSelf(), c.unlocked)
        << "floor " << c.floor << " at level " << c.level;
    EXPECT_EQ(floor.upgradeButton->interactable, c.unlocked);
    EXPECT_EQ(floor.closeText->text, c.caption);
    if (floor.env) {
      EXPECT_EQ(floor.env->activeSelf(), c.unlocked);
    }
  }
}

// What stays locked matters as much as what opens: at each start level, every floor below its
// level keeps its overlay.
TEST(stageControllerTest, AtStartEveryFloorAboveThePlayersLevelStaysLocked) {
  const int kUnlocksAt[Stats::kFloors] = {0, 10, 20, 30, 40, 30, 40, 50, 60, 70, 80, 90};
  for (int level : {1, 9, 10, 19, 20, 29, 30, 39, 40, 49, 50, 89, 90}) {
    FloorWorld w([&](platform::KeyValueStore& s) { s.SetInt("lvl", level); });
    w.Step();
    for (int n = 1; n < Stats::kFloors; ++n)
      EXPECT_EQ(!w.Floor(n).closePanel->gameObject().activeSelf(), level >= kUnlocksAt[n])
          << "floor " << n << " at level " << level;
  }
}

// A save can hold any count; the floor takes the nearest one its places allow, at once.
TEST(stageControllerTest, PlaceCountsBeyondTheFloorsPlacesAreClampedAtStart) {
  FloorWorld w([](platform::KeyValueStore& s) {
    for (int n = 0; n < Stats::kFloors; ++n) {
      s.SetInt("stage" + std::to_string(n) + "PlacesOpened", 2147483647);
      s.SetInt("stage" + std::to_string(n) + "PlacesCanBeOpened", 2147483647);
    }
    s.SetInt("stage2PlacesOpened", -4);
  });
  engine::LogCapture log;
  w.Step();
  EXPECT_EQ(w.stats().stage(0).PlacesOpened, 6);
  EXPECT_EQ(w.stats().stage(0).PlacesCanBeOpened, 6);
  EXPECT_EQ(w.stats().stage(1).PlacesOpened, 8) << "the sauna has eight";
  EXPECT_EQ(w.stats().stage(2).PlacesOpened, 0);
  EXPECT_EQ(w.Floor(0).moveTarget.size(), 6u);
  EXPECT_EQ(w.Floor(0).placesOpened, 6);
  EXPECT_EQ(log.lines().size(), 24u) << "one warning per clamped count";
  EXPECT_TRUE(log.Contains(
      "save: \"stage0PlacesOpened\" holds 2147483647, but stage1_0 has 6 places; using 6"));
}

TEST(stageControllerTest, AnOpenedPlaceIsSavedAndServed) {
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("stage0PlacesCanBeOpened", 2); });
  w.Step();
  stageController& floor = w.Floor(0);
  engine::Button& plus = *floor.addButtons[1];
  EXPECT_TRUE(plus.interactable);
  EXPECT_FALSE(floor.places[1]->gameObject().activeSelf());
  plus.onClick.Invoke();
  EXPECT_TRUE(floor.places[1]->gameObject().activeSelf());
  EXPECT_EQ(floor.moveTarget.size(), 2u);
  EXPECT_FALSE(plus.interactable);
  EXPECT_EQ(w.stats().stage(0).PlacesOpened, 2);
  bool saved = false;
  for (const auto& e : w.store().SavedEntries())
    saved |= e.key == "stage0PlacesOpened" && e.intValue == 2;
  EXPECT_TRUE(saved);
  // A place opened at start gives no "+": its button neither shows nor takes taps.
  EXPECT_FALSE(floor.addButtons[0]->interactable);
  EXPECT_FALSE(floor.addButtons[0]->gameObject().GetComponent<engine::Image>()->raycastTarget);
}

}  // namespace
