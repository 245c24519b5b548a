/*
 * Builds a world and checks its floors against the controllers, the input system and the art kit.
 * Each test makes its own scene::GameWorld and, except for the figure test, reaches the floors
 * through GameController::Instance(), so the world comes first and lives to the end of the test.
 * Names, positions and list sizes are pinned down first, and the geometry tests then rely on the
 * same layout. Positions pass through three spaces: a floor's own canvas, the world, and the 720
 * by 1280 screen canvas on which taps and the title bar are measured.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "art/ArtKit.h"
#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/NameTable.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "floors/SkeletonClips.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "scene/GameWorld.h"

namespace {

TEST(FloorsBuilderTest, TwelveFloorsStandInTwoHousesWithTheirNamedParts) {
  // The capture starts before the world because the messages looked for at the end are written
  // while the world is being built.
  engine::LogCapture log;
  scene::GameWorld world;
  engine::Scene& scene = world.scene();
  GameController* gc = GameController::Instance();
  ASSERT_NE(gc, nullptr);
  for (int n = 0; n < 12; ++n) {
    std::string num = std::to_string(n);
    engine::GameObject* root = scene.Find("stage1_" + num);
    ASSERT_NE(root, nullptr) << n;
    auto* sc = root->GetComponent<stageController>();
    ASSERT_EQ(gc->stageControllers[static_cast<size_t>(n)].Get(), sc);
    EXPECT_EQ(sc->stage, n);
    // Floors 0 to 4 fill the first house and 5 to 11 the second, where the storey count starts
    // again. Floor 4 is storey 4 at y = -3.5 + 10.4 = 6.9, and floor 5 is storey 0 of house 1,
    // back at y = -3.5.
    int house = n < 5 ? 0 : 1;
    int storey = n < 5 ? n : n - 5;
    EXPECT_EQ(sc->houseId, house);
    engine::Vector3 at = root->transform().position();
    EXPECT_FLOAT_EQ(at.x, house == 0 ? 0.0f : LocationScript::kSecondHouseX);
    EXPECT_FLOAT_EQ(at.y, -3.5f + 2.6f * static_cast<float>(storey));
    engine::GameObject* canvas = scene.Find("stage" + num + "Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->renderMode(),
              engine::Canvas::RenderMode::WorldSpace);
    EXPECT_NE(scene.Find("stage" + num + "ProfitPossition"), nullptr);
    // Floor 1 is the one floor with eight places. The per-place lists must grow with it, since
    // they are indexed by place.
    size_t places = n == 1 ? 8 : 6;
    EXPECT_EQ(sc->places.size(), places);
    EXPECT_EQ(sc->addButtons.size(), places);
    EXPECT_EQ(sc->shadows.size(), places);
    // Each walking row serves half of the places and has one extra point at either end: 5 points
    // for six places, 6 for eight.
    EXPECT_EQ(sc->movePointsUp.size(), places / 2 + 2);
    EXPECT_EQ(sc->movePointDown.size(), places / 2 + 2);
    EXPECT_EQ(sc->touchDownPointUp.size(), places);
    EXPECT_EQ(static_cast<bool>(sc->poolDownPoint), n == 11);
    // Place numbers count from 1 while the list counts from 0.
    for (size_t i = 0; i < places; ++i) EXPECT_EQ(sc->places[i]->number, static_cast<int>(i) + 1);
    EXPECT_EQ(static_cast<bool>(sc->closePanel), n != 0);
    // The place pose's box has the shape the art kit paints the floor's treatment in.
    EXPECT_EQ(sc->placePose.aspect, art::FigureAspect(art::TreatmentFamily(n), n)) << n;
  }
  EXPECT_FALSE(log.ContainsSubstring("no pose for the places"));
  EXPECT_FALSE(log.ContainsSubstring("Cant init"));
  EXPECT_FALSE(log.ContainsSubstring("no template"));
  auto bounds = world.input().cameraScrollBounds();
  ASSERT_TRUE(bounds.has_value());
  EXPECT_GT(bounds->second, 0);
}

// The building scrolls under every drag, wherever it starts: on a locked floor's overlay too.
TEST(FloorsBuilderTest, ADragStartingOnALockedFloorScrollsTheBuilding) {
  scene::GameWorld world;
  world.Run(0.1);
  engine::Camera* cam = engine::Camera::Main(world.scene());
  float before = cam->transform().position().y;
  // The sauna's lock overlay, locked at level 1, fills the floor above the hot tubs.
  engine::Vector3 sauna = GameController::Instance()->stageControllers[1]->transform().position();
  engine::Vector3 v = cam->WorldToViewportPoint(sauna);
  // Viewport coordinates are fractions of the screen, so multiplying by 720 and 1280 gives canvas
  // units.
  engine::Vector2 from{v.x * 720, v.y * 1280};
  auto pointer = [&](engine::PointerEvent::Type type, engine::Vector2 at) {
    world.input().Queue({type, engine::Canvas::CanvasToWindow(at, {720, 1280}), 0});
  };
  pointer(engine::PointerEvent::Type::Down, from);
  // Both moves are offsets from the press and not from each other, so the whole drag is 150 units
  // and not 210.
  pointer(engine::PointerEvent::Type::Move, from + engine::Vector2{0, -60});
  pointer(engine::PointerEvent::Type::Move, from + engine::Vector2{0, -150});
  // The release repeats the last position, so it adds no distance of its own.
  pointer(engine::PointerEvent::Type::Up, from + engine::Vector2{0, -150});
  world.Step();
  // A downward drag of 150 canvas units raises the camera by 1.5 world units, that is 0.01 per
  // unit. All four events are handled in the one step.
  EXPECT_NEAR(cam->transform().position().y, before + 1.5f, 1e-4);
}

// Where the building rests, at either end of its scroll range in either house, the title bar
// covers a floor's round button wholly or not at all: none peeks out from under it.
TEST(FloorsBuilderTest, NoFloorButtonPeeksFromUnderTheTitleBar) {
  engine::LogCapture quiet;
  scene::GameWorld world;
  world.Run(0.1);
  engine::Scene& scene = world.scene();
  engine::Camera* cam = engine::Camera::Main(scene);
  engine::GameObject* bar = scene.Find("TopImage");
  ASSERT_TRUE(cam && bar);
  // Rectangles start at their lower edge here, so y is the bottom of the bar.
  float barBottom = bar->rectTransform()->CanvasRect().y;
  auto* location = LocationScript::Instance();
  for (int house = 0; house < 2; ++house) {
    location->ChangeLocation(house);
    // The range is read after the change of house, because each house is tested at the ends of its
    // own range.
    auto bounds = world.input().cameraScrollBounds();
    ASSERT_TRUE(bounds);
    for (float y : {bounds->first, bounds->second}) {
      engine::Vector3 p = cam->transform().position();
      // The camera is placed by hand and no frame runs before the measurements, so nothing can
      // scroll it away from the end being tested.
      cam->transform().SetPosition({p.x, y, p.z});
      for (auto& ref : GameController::Instance()->stageControllers) {
        if (ref->houseId != house) continue;
        for (const char* part : {"UpgradeButton", "UpGlow"}) {
          // The glow is a child of the button, so its path has one more step than the button's.
          engine::GameObject* o = ref->gameObject().FindChild(
              "stage" + std::to_string(ref->stage) + "Canvas/" +
              (std::string(part) == "UpGlow" ? "UpgradeButton/UpGlow" : part));
          ASSERT_NE(o, nullptr) << part;
          const auto& canvas = *ref->gameObject()
                                    .FindChild("stage" + std::to_string(ref->stage) + "Canvas")
                                    ->GetComponent<engine::Canvas>();
          engine::Rect r = o->rectTransform()->CanvasRect();
          // The edge goes from the floor's canvas to the world, then through the camera to screen
          // units, where it can be compared with barBottom. Only y matters, so x and z are left at
          // 0.
          float bottom =
              cam->WorldToViewportPoint({0, engine::WorldCanvasToWorld(canvas, {r.x, r.y}).y, 0})
                  .y *
              1280;
          float top = cam->WorldToViewportPoint(
                             {0, engine::WorldCanvasToWorld(canvas, {r.x, r.yMax()}).y, 0})
                          .y *
                      1280;
          // With a bar edge at 1180, a button spanning 1100..1170 is clear and one at 1190..1260
          // is covered, but 1150..1200 straddles the edge and fails.
          EXPECT_TRUE(top <= barBottom || bottom >= barBottom)
              << "floor " << ref->stage << " " << part << " at camera " << y << ": " << bottom
              << ".." << top << " across the bar's edge " << barBottom;
        }
      }
    }
  }
}

// Every waypoint lies inside its floor's room, and each place's climb spot and landing point are
// on its own row's side: nobody walks through a wall or a neighbouring place.
TEST(FloorsBuilderTest, RoutesStayInsideTheRoomAndBesideTheirPlaces) {
  scene::GameWorld world;
  for (auto& ref : GameController::Instance()->stageControllers) {
    stageController& sc = *ref;
    engine::Vector3 o = sc.transform().position();
    // Offsets are taken from the floor's root, so one box fits all floors. Its half height of 1.3
    // is half the 2.6 between storeys, which keeps a point out of the floors above and below.
    auto inside = [&](const engine::Transform* t) {
      engine::Vector3 p = t->position() - o;
      return std::fabs(p.x) < 3.6f && std::fabs(p.y) < 1.3f;
    };
    std::vector<const std::vector<engine::Ref<engine::Transform>>*> rows = {
        &sc.movePointsUp, &sc.movePointDown,    &sc.spaPointUp,
        &sc.spaPointDown, &sc.touchDownPointUp, &sc.movePointBack};
    for (const auto* row : rows)
      for (const auto& t : *row)
        EXPECT_TRUE(inside(t.Get())) << sc.stage << " " << t->gameObject().name();
    for (const auto& slot : sc.queuePositions) EXPECT_TRUE(inside(slot.Get()));
    EXPECT_TRUE(inside(sc.exitPoint.Get()));
    // The first half of the places is the upper row and the second half the lower one.
    int upper = static_cast<int>(sc.places.size()) / 2;
    for (int i = 0; i < static_cast<int>(sc.places.size()); ++i) {
      engine::Vector3 place = sc.places[static_cast<size_t>(i)]->transform().position();
      bool top = i < upper;
      const auto& climbRow = top ? sc.spaPointUp : sc.spaPointDown;
      const auto& walkRow = top ? sc.movePointsUp : sc.movePointDown;
      // Climb spots are indexed by column, walking points by column plus one because of the extra
      // point at the row's start, and landing points by the place itself. With six places, i = 4
      // gives column 1: climbRow[1], walkRow[2] and touchDownPointUp[4].
      engine::Vector3 climb = climbRow[static_cast<size_t>(i % upper)]->position();
      engine::Vector3 front = walkRow[static_cast<size_t>(i % upper + 1)]->position();
      engine::Vector3 land = sc.touchDownPointUp[static_cast<size_t>(i)]->position();
      // The row runs in front of (below) its places; climb spot and landing lie between them.
      EXPECT_LT(front.y, place.y);
      EXPECT_NEAR(front.x, place.x, 1e-4);
      for (engine::Vector3 p : {climb, land}) {
        EXPECT_GE(p.y, front.y);
        EXPECT_LE(p.y, place.y);
        EXPECT_LT(std::fabs(p.x - place.x), 0.5f);
      }
    }
  }
}

TEST(FloorsBuilderTest, EverySpriteOfTheFloorsIsOneTheArtKitPaints) {
  scene::GameWorld world;
  // A set keeps each missing id once, however many objects use it.
  std::set<std::string> unknown;
  for (auto* s : world.scene().FindObjectsOfType<engine::SpriteRenderer>(true))
    if (!s->sprite.empty() && !art::HasSprite(s->sprite)) unknown.insert(s->sprite);
  // Sprite renderers are searched through the whole scene, but images only below the floors'
  // roots. An empty sprite name means there is no picture to look up.
  for (auto& ref : GameController::Instance()->stageControllers)
    for (auto* img : ref->gameObject().GetComponentsInChildren<engine::Image>(true))
      if (!img->sprite.empty() && !art::HasSprite(img->sprite)) unknown.insert(img->sprite);
  // These ids are checked from the list itself, so a sprite that no object shows at the moment is
  // covered too.
  for (const std::string& id : GameController::Instance()->stageSprites)
    if (!art::HasSprite(id)) unknown.insert(id);
  // The message is evaluated on failure alone, when the set has a first element to read.
  EXPECT_TRUE(unknown.empty()) << *unknown.begin();
}

// The floors and the art kit agree on figures by name: every pose the clips give and every figure
// kind the templates register is one the kit paints, and the pictures of the picture clips exist.
TEST(FloorsBuilderTest, EveryFigureAndPoseOfTheFloorsIsOneTheArtKitPaints) {
  for (std::string_view pose : SkeletonClips::PoseNames())
    EXPECT_TRUE(art::FamilyNamed(pose).has_value()) << pose;
  for (const char* clip : {"bubble_blue", "bubble_green", "tap"})
    EXPECT_TRUE(art::HasSprite(SkeletonClips::Find(clip)->sprite.sprite)) << clip;

  engine::LogCapture quiet;
  scene::GameWorld world;
  struct Case {
    const char* figureTemplate;
    art::Figure::Kind kind;
  };
  // Walker has a template of its own but must resolve to the Visitor kind, so template names and
  // kinds are not one to one.
  for (const Case& c :
       {Case{"Visitor", art::Figure::Kind::Visitor}, Case{"Star", art::Figure::Kind::Star},
        Case{"Employee", art::Figure::Kind::Employee},
        Case{"Walker", art::Figure::Kind::Visitor}}) {
    SCOPED_TRACE(c.figureTemplate);
    engine::GameObject* figure = world.scene().Instantiate(c.figureTemplate);
    ASSERT_NE(figure, nullptr);
    auto* skeleton = figure->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    // The skeleton holds a key into the figure name table; the name found there is what the art
    // kit turns into a kind.
    EXPECT_EQ(art::KindNamed(engine::NameTable::Figures().Name(skeleton->figure)), c.kind);
  }
}

}  // namespace
