// Every floor kind with a visitor in treatment, drawn by the software renderer: the pixels the
// figure (with what it wears) changes lie inside its place's box and clear of the floor's name
// board, and it is drawn over its place and the board and under the place's front.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backends/SoftwareRenderer.h"
#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "economy/Utility.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "floors/FloorTraits.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "platform/MemoryStore.h"
#include "scene/FloorFraming.h"
#include "scene/GameWorld.h"
#include "scene/TapperBot.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

// A game at a level where every floor is unlocked, with one place open on floor `n` only, so
// that every visitor goes there.
std::unique_ptr<platform::MemoryStore> OnlyFloor(int n) {
  auto store = platform::CreateMemoryStore();
  store->SetInt("lvl", 120);
  store->SetInt("firstLaunch", 0);  // a returning player: no tutorial hands over the floor
  store->SetString("expToLvl", "1000000000000");  // and no level-up card over it either
  for (int k = 0; k < Stats::kFloors; ++k) {
    store->SetInt(statkeys::PlacesOpened(k), k == n ? 1 : 0);
    store->SetInt(statkeys::PlacesCanBeOpened(k), k == n ? 1 : 0);
  }
  store->Save();
  return store;
}

// The visitor being treated on the floor, once it lies, sits or stands in its place.
stageMan* TreatedVisitor(engine::Scene& scene, int n) {
  for (stageMan* man : scene.FindObjectsOfType<stageMan>()) {
    spaController* place = man->target.Get();
    engine::SkeletonAnimation* ch = man->character.Get();
    if (man->stage == n && place && place->isWash && ch &&
        ch->currentAnimation() == man->ActionAnim() && !man->moveToExit)
      return man;
  }
  return nullptr;
}

struct Frame {
  art::Pixels pixels;
  engine::DrawList list;
};

void Render(scene::GameWorld& world, Frame& f) {
  f.list.Build(world.scene(), {kWidth, kHeight});
  std::string error;
  auto renderer = platform::CreateSoftwareRenderer(kWidth, kHeight, {}, &error);
  ASSERT_TRUE(renderer) << error;
  renderer->Draw(f.list);
  f.pixels = renderer->ReadPixels();
}

std::optional<size_t> CommandOf(const engine::DrawList& list, const engine::Component* c) {
  for (size_t i = 0; i < list.worldCommandCount(); ++i)
    if (list.commands()[i].sourceId == c->instanceId()) return i;
  return std::nullopt;
}

// The smallest pixel rectangle holding every pixel that differs between the two frames.
engine::Rect Changed(const art::Pixels& a, const art::Pixels& b) {
  int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      uint32_t p = a.argb[static_cast<size_t>(y) * a.width + x];
      uint32_t q = b.argb[static_cast<size_t>(y) * a.width + x];
      int d = 0;
      for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((p >> shift) & 255) -
                                 static_cast<int>((q >> shift) & 255)));
      if (d <= 8) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  if (x1 < 0) return {};
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
          static_cast<float>(y1 - y0 + 1)};
}

bool Inside(engine::Rect inner, engine::Rect outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class FigurePlacementTest : public ::testing::TestWithParam<int> {};

TEST_P(FigurePlacementTest, ATreatedVisitorStaysInItsPlace) {
  const int n = GetParam();
  SCOPED_TRACE(std::string(FloorTraits::Of(n).kind));
  engine::LogCapture quiet;
  auto store = OnlyFloor(n);
  scene::GameWorld::Options options;
  options.services.store = store.get();
  scene::GameWorld world(options);
  // The quick player's moves, answering the map with the floor's own house so that it serves it.
  const int house = n < 5 ? 0 : 1;
  auto rewards = std::make_shared<scene::RewardsPlayer>(world, scene::AdsPolicy::Never);
  scene::ScriptedPlayer bot(world);
  bot.Add(std::make_unique<scene::CloseAdScreens>(rewards))
      .Add(std::make_unique<scene::TakePlainRewards>())
      .Add(std::make_unique<scene::PickHouseOnMap>([house] { return house; }))
      .Add(std::make_unique<scene::ClaimRewards>(rewards))
      .Add(std::make_unique<scene::ServeFloors>());
  if (LocationScript* location = LocationScript::Instance()) location->ChangeLocation(house);
  stageMan* man = nullptr;
  // Until a visitor is treated there with no panel dimming the screen over it.
  for (int frame = 0; frame < 60 * 60 && !(man && !Utility::isActive); ++frame) {
    world.Step();
    bot.Act();
    man = TreatedVisitor(world.scene(), n);
  }
  ASSERT_NE(man, nullptr) << "no visitor was treated";
  ASSERT_TRUE(scene::FrameFloor(world.scene(), n));
  world.Step();  // drawn where the camera now is
  man = TreatedVisitor(world.scene(), n);
  ASSERT_NE(man, nullptr);

  spaController* place = man->target.Get();
  auto* own = place->gameObject().GetComponent<engine::SpriteRenderer>();
  engine::GameObject* top = place->gameObject().FindChild("PlaceTop");
  auto* front = top ? top->GetComponent<engine::SpriteRenderer>() : nullptr;
  engine::GameObject* signObject = man->stageController->gameObject().FindChild("Sign");
  ASSERT_TRUE(own && front && signObject);
  auto* sign = signObject->GetComponent<engine::SpriteRenderer>();

  Frame shown, hidden;
  Render(world, shown);
  engine::SkeletonAnimation* ch = man->character.Get();
  std::vector<engine::SpriteRenderer*> worn;
  for (engine::SpriteRenderer* r : {man->glasses.Get(), man->hat.Get(), man->bloob.Get()})
    if (r && r->gameObject().activeSelf()) worn.push_back(r);
  ch->color.a = 0;
  for (engine::SpriteRenderer* r : worn) r->color.a = 0;
  Render(world, hidden);

  std::optional<size_t> figureAt = CommandOf(shown.list, ch), placeAt = CommandOf(shown.list, own),
                        frontAt = CommandOf(shown.list, front),
                        signAt = CommandOf(shown.list, sign);
  ASSERT_TRUE(figureAt && placeAt && frontAt && signAt);
  engine::Rect placeBox = shown.list.commands()[*placeAt].Bounds();
  engine::Rect signBox = shown.list.commands()[*signAt].Bounds();
  engine::Rect figure = Changed(shown.pixels, hidden.pixels);
  ASSERT_GT(figure.width * figure.height, 200) << "the figure draws almost nothing";
  EXPECT_TRUE(Inside(figure, placeBox, 1))
      << "figure pixels x " << figure.x << ".." << figure.xMax() << " y " << figure.y << ".."
      << figure.yMax() << ", place x " << placeBox.x << ".." << placeBox.xMax() << " y "
      << placeBox.y << ".." << placeBox.yMax();
  EXPECT_FALSE(Overlap(figure, signBox));
  // Over the wall and its board; over the place and under its front, or, in the solarium, under
  // the lid the place closes over it.
  EXPECT_LT(*signAt, *figureAt);
  if (FloorTraits::Of(n).prop == FloorTraits::Prop::SolariumLid) {
    EXPECT_LT(*figureAt, *placeAt);
  } else {
    EXPECT_LT(*placeAt, *figureAt);
    EXPECT_LT(*figureAt, *frontAt);
  }
  // The place's own props (the lamp, the cups, the shower's water) stay in the place too.
  for (const char* prop : {"Lamp", "Cups", "ShowerWater"}) {
    engine::GameObject* o = place->gameObject().FindChild(prop);
    if (!o || !o->activeInHierarchy()) continue;
    std::optional<size_t> at = CommandOf(shown.list, o->GetComponent<engine::SpriteRenderer>());
    ASSERT_TRUE(at) << prop;
    EXPECT_TRUE(Inside(shown.list.commands()[*at].Bounds(), placeBox, 1)) << prop;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFloorKind, FigurePlacementTest, ::testing::Range(0, Stats::kFloors),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(FloorTraits::Of(info.param).kind);
                         });

}  // namespace
