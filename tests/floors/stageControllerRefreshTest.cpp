#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "economy/HouseMoney.h"
#include "economy/LocationScript.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "floors/FloorWorld.h"
#include "floors/stageController.h"
#include "platform/MemoryStore.h"
#include "rewards/BonusDescription.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"
#include "state/loadStat.h"
#include "upgrades/UpgradeController.h"
#include "upgrades/spaUpgradeController.h"

namespace {

// Everything the refresh shows, floats bit for bit.
std::string Shown(const stageController& sc) {
  std::ostringstream out;
  out << std::hexfloat << "profit " << sc.stageProfit << " fee " << sc.stageFee << " "
      << sc.stageFeeDouble << " tips " << sc.stageTips << " prices " << sc.stageFeePrice << "/"
      << sc.capacityPrice << "/" << sc.stageTipsPrice << " levels " << sc.feeLvlValue << "/"
      << sc.tipsLvl << " capacity " << sc.stageCapacity << " places " << sc.placesOpened << "/"
      << sc.placesCanBeOpened;
  if (const engine::Image* img = sc.UpButtonImg.Get()) out << " sprite " << img->sprite;
  if (const engine::Animator* anim = sc.upButtonAnim.Get())
    out << " glow " << anim->GetBool("isShow");
  return out.str();
}

// A whole pass over the record's values, as the refresh made every frame before it learned to
// pass over frames in which nothing it reads changed.
void WholePass(stageController& sc) {
  const Stats::Floor& f = Stats::getInstanse().stage(sc.stage);
  sc.GetStat(f.FeePercent, f.FeePrice, f.UpgradeLvl, f.Capacity, f.CapacityPrice, f.Tips,
             f.TipsPrice, f.PlacesCanBeOpened, f.PlacesOpened, f.TipsLvl, f.TipsPercent, f.Fee);
}

// A floor with its indicator, as the floors' builder makes it.
stageController& MakeFloor(engine::Scene& scene) {
  auto& sc = scene.CreateObject("stage1_3").AddComponent<stageController>();
  sc.stage = 3;
  sc.upSprite = "prop/upgrade_arrow";
  sc.infoSprite = "icon/arrow_up";
  sc.UpButtonImg = &scene.CreateUIObject("UpButtonImg").AddComponent<engine::Image>();
  auto& anim = scene.CreateUIObject("UpGlow").AddComponent<engine::Animator>();
  anim.SetController(engine::AnimatorController::Show("isShow"));
  sc.upButtonAnim = &anim;
  return sc;
}

// The record as it was before the test, put back after it.
class RecordKept {
 public:
  RecordKept() : saved_(Stats::getInstanse()) {}
  ~RecordKept() { Stats::getInstanse() = saved_; }

 private:
  Stats saved_;
};

// The floor's refresh running in a scene, frame by frame, against a twin that makes a whole pass
// every frame: after every change of anything the refresh reads, and on the quiet frames after it,
// both show the same. Each change of an input shows (the states are chosen so that it does); each
// value written over from outside is put back. A change the refresh missed leaves the floor
// showing the old state.
TEST(stageControllerRefreshTest, ShowsWhatAWholePassEveryFrameShowsAfterEveryKindOfChange) {
  RecordKept kept;
  engine::LogCapture quiet;  // the bare scene has no visitors to send
  auto empty = platform::CreateMemoryStore();
  PrefsStore::Use(empty.get());
  loadStat::Load(Stats::getInstanse());  // the starting record
  PrefsStore::Use(nullptr);
  Stats& s = Stats::getInstanse();
  Stats::Floor& f = s.stage(3);
  engine::Scene scene, still;  // `still` never runs: its floor only makes the passes it is told
  stageController& floor = MakeFloor(scene);
  stageController& twin = MakeFloor(still);
  // Another glow, one whose parameters have changed as often as those of the one it replaces.
  auto otherGlow = [](stageController& sc) {
    const engine::Animator& was = *sc.upButtonAnim;
    auto& anim = sc.scene().CreateUIObject("OtherGlow").AddComponent<engine::Animator>();
    anim.SetController(engine::AnimatorController::Show("isShow"));
    for (float pad = 1; anim.parameterChanges() < was.parameterChanges(); ++pad)
      anim.SetFloat("pad", pad);
    sc.upButtonAnim = &anim;
  };

  struct Change {
    const char* what;
    std::function<void()> onRecord;                  // or:
    std::function<void(stageController&)> onFloors;  // done to the floor and its twin alike
    bool shows = true;  // false: a value written over, put back by the next pass
  };
  auto record = [](const char* what, std::function<void()> write) {
    return Change{what, std::move(write), {}};
  };
  auto floors = [](const char* what, std::function<void(stageController&)> write) {
    return Change{what, {}, std::move(write)};
  };
  auto over = [](const char* what, std::function<void(stageController&)> write) {
    return Change{what, {}, std::move(write), false};
  };
  const Change changes[] = {
      record("the floor opens",
             [&] {
               f.PlacesOpened = 1;
               f.PlacesCanBeOpened = 1;
             }),
      record("money above the cheapest price", [&] { s.money = "100000"; }),
      record("money below it", [&] { s.money = "5"; }),
      record("the base fee", [&] { f.Fee = "75"; }),
      record("the floor's fee percent", [&] { f.FeePercent = 50; }),
      record("the spa's fee percent", [&] { s.spaEntryFeePercent = 20; }),
      record("the floor's tips percent", [&] { f.TipsPercent = 10; }),
      record("the spa's tips percent", [&] { s.spaTipsPercent = 5; }),
      record("a fee price within reach", [&] { f.FeePrice = "4"; }),
      record("a fee price out of reach", [&] { f.FeePrice = "1e99"; }),
      record("a capacity price within reach", [&] { f.CapacityPrice = "3"; }),
      record("a capacity price out of reach", [&] { f.CapacityPrice = "1e99"; }),
      record("a personnel price within reach", [&] { f.TipsPrice = "2"; }),
      record("everything bought",
             [&] {
               f.TipsLvl = 30;
               f.UpgradeLvl = 30;
               f.Capacity = 6;
             }),
      record("a place less", [&] { f.Capacity -= 1; }),
      record("a place more to open", [&] { f.PlacesCanBeOpened += 1; }),
      record("a key written",
             [] { statkeys::FindRecordKey("stage3FeePrice")->SetText(Stats::getInstanse(), "9"); }),
      over("the fee text", [](stageController& sc) { sc.stageFee = "1"; }),
      over("the tip text", [](stageController& sc) { sc.stageTips = "2"; }),
      over("the fee", [](stageController& sc) { sc.stageFeeDouble = 3; }),
      over("the base fee read", [](stageController& sc) { sc.stageProfit = 4; }),
      over("the fee price", [](stageController& sc) { sc.stageFeePrice = "x"; }),
      over("the capacity price", [](stageController& sc) { sc.capacityPrice = "y"; }),
      over("the personnel price", [](stageController& sc) { sc.stageTipsPrice = "z"; }),
      over("the fee level", [](stageController& sc) { sc.feeLvlValue = 7; }),
      over("the personnel level", [](stageController& sc) { sc.tipsLvl = 8; }),
      over("the capacity", [](stageController& sc) { sc.stageCapacity = 0; }),
      over("the places to open", [](stageController& sc) { sc.placesCanBeOpened = 9; }),
      over("the places open", [](stageController& sc) { sc.placesOpened = 0; }),
      record("bought out again", [&] { f.Capacity = 6; }),
      floors("more places to buy", [](stageController& sc) { sc.maxCapacity = 9; }),
      floors("another look", [](stageController& sc) { sc.upSprite = "prop/upgrade_arrow_2"; }),
      over("the picture", [](stageController& sc) { sc.UpButtonImg->sprite = "ui/white"; }),
      over("the glow", [](stageController& sc) { sc.upButtonAnim->SetBool("isShow", false); }),
      over("the glow's controller",
           [](stageController& sc) {
             sc.upButtonAnim->SetController(engine::AnimatorController::Show("isShow"));
           }),
      over("another glow", otherGlow),
      record("a save loaded",
             [] {
               auto store = platform::CreateMemoryStore();
               store->SetInt("stage3PlacesOpened", 2);
               store->SetString("money", "150");
               store->SetString("stage3FeePrice", "100");
               PrefsStore::Use(store.get());
               loadStat::Load(Stats::getInstanse());
               PrefsStore::Use(nullptr);
             }),
      Change{"the next floor made like this one, its base fee aside",
             [&] {
               s.stage(4) = f;
               s.stage(4).Fee = "60";
             },
             {},
             false},
      floors("another floor", [](stageController& sc) { sc.stage = 4; }),
      record("that floor opens", [&] { s.stage(4).PlacesOpened = 1; }),
      record("no money for it", [&] { s.money = "0"; }),
      record("that floor closes", [&] { s.stage(4).PlacesOpened = 0; }),
  };
  scene.Tick(1.0 / 60);  // the floor's first pass, at its start
  WholePass(twin);
  ASSERT_EQ(Shown(floor), Shown(twin));
  for (const Change& c : changes) {
    const std::string before = Shown(twin);
    if (c.onRecord) c.onRecord();
    if (c.onFloors) {
      c.onFloors(floor);
      c.onFloors(twin);
    }
    for (int frame = 0; frame < 3; ++frame) {
      scene.Tick(1.0 / 60);
      WholePass(twin);
      ASSERT_EQ(Shown(floor), Shown(twin)) << c.what << ", frame " << frame;
    }
    if (c.shows) {
      EXPECT_NE(Shown(twin), before) << c.what << " shows";
    } else {
      EXPECT_EQ(Shown(twin), before) << c.what << " is put back";
    }
  }
}

// In the game: a write from each part of it shows at the next frame, as a whole pass then shows.
// Between the changes the floors have had quiet frames to pass over.
TEST(stageControllerRefreshTest, AChangeFromAnyPartOfTheGameShowsAtTheNextFrame) {
  FloorWorld w([](platform::KeyValueStore& s) {
    s.SetString("money", "0");
    FloorWorld::OpenAtStart(s, 1, 1, 10);
  });
  w.Step();
  UpgradeController& upgrades = *UpgradeController::instance();
  auto* spa = w.scene().FindObjectOfType<spaUpgradeController>();
  ASSERT_NE(spa, nullptr);
  struct Change {
    const char* what;
    std::function<void()> write;
    int floor;
  };
  const Change changes[] = {
      {"a payment", [&] { w.economy().TakeProfit("150", LocationScript::HouseId); }, 0},
      {"a prize",
       [] {
         BonusDescription{BonusType::Money, 1, ""}.Apply(1e6f);
       },
       1},
      {"a house bank paid out",
       [] {
         Stats::getInstanse().money = "0";
         HouseMoney::Instance()->TakeReward(0, 50);  // below the cheapest price
       },
       0},
      {"an entry-fee upgrade",
       [&] {
         Stats::getInstanse().money = "1e9";
         upgrades.OpenStagePanel(1);
         upgrades.UpgradeEntryFee(false);
       },
       1},
      {"a personnel upgrade", [&] { upgrades.UpgradePersoneel(false); }, 1},
      {"a capacity upgrade", [&] { upgrades.UpgradeCapacity(false); }, 1},
      {"a place opened", [&] { w.Floor(1).AddPlace(1); }, 1},
      {"the spa's fee upgrade", [&] { spa->UpgradeFee(false); }, 0},
      {"the spa's tips upgrade", [&] { spa->UpgradeTips(false); }, 1},
      {"a save loaded",
       [&] {
         w.store().SetString("stage1FeePrice", "7");
         w.store().SetString("money", "8");
         loadStat::Load(Stats::getInstanse());
       },
       1},
  };
  for (const Change& c : changes) {
    for (int i = 0; i < 3; ++i) w.Step();
    stageController& floor = w.Floor(c.floor);
    const std::string before = Shown(floor);
    c.write();
    w.Step();
    const std::string after = Shown(floor);
    EXPECT_NE(after, before) << c.what << ": the change shows";
    WholePass(floor);
    EXPECT_EQ(after, Shown(floor)) << c.what;
  }
}

}  // namespace
