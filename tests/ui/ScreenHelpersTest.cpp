/*
 * Checks small UI helpers on scenes built in memory. The safe-area tests build a bar under a
 * canvas, provide a fixed display description before the component is added, then read the
 * resulting offsets and anchors. The pointer test sends presses through the relay that sits beside
 * the controller, and the last test reloads a scene to see what stays. Frames advance only where a
 * test calls Tick, so the safe-area and pointer results must be in place without one.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/PointerEventRelay.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/MobileSafeArea.h"
#include "ui/MyDontDestroy.h"
#include "ui/PointerController.h"
#include "ui/SafeAreaSource.h"
#include "ui/cameraAspect.h"

namespace {

// A top bar whose safe-area offsets push it down under a notch.
struct Bar {
  // Members initialise in declaration order: the scene must exist before the references made from
  // it, and the canvas before the bar that takes it as parent.
  engine::Scene scene;
  std::unique_ptr<SafeAreaSource> display;
  engine::GameObject& canvas = scene.CreateUIObject("MainCanvas");
  engine::GameObject& bar = scene.CreateUIObject("TopImage", &canvas);

  explicit Bar(std::unique_ptr<SafeAreaSource> d) : display(std::move(d)) {
    // The scene gets a raw pointer while this struct keeps ownership. With no display nothing is
    // provided, which is the desktop case.
    if (display) scene.Provide<SafeAreaSource>(display.get());
    canvas.rectTransform()->SetSizeDelta({720, 1280});
    bar.rectTransform()->Stretch();
  }
  MobileSafeArea& Add() {
    engine::Scene::Batch batch(scene);  // fields in place before its creation-time work
    auto& area = bar.AddComponent<MobileSafeArea>();
    area.SaveAreaVetical = -60;
    area.SizeOffsetBottom = 40;
    return area;
  }
};

TEST(ScreenHelpersTest, SafeAreaOffsetsApplyOnlyToDisplaysThatNeedThem) {
  struct Case {
    const char* what;
    std::unique_ptr<SafeAreaSource> (*display)();
    bool applies;
  };
  const Case cases[] = {
      {"desktop (the default)", [] { return std::unique_ptr<SafeAreaSource>(); }, false},
      {"safe area from (0, 0)",
       [] {
         return CreateFixedSafeAreaSource({1125, 2436}, {0, 0, 1125, 2300});
       },
       false},
      {"notch: safe area from (0, 102)",
       [] {
         return CreateFixedSafeAreaSource({1125, 2436}, {0, 102, 1125, 2202});
       },
       true},
      {"desktop editor previewing a notched phone",
       [] {
         return CreateFixedSafeAreaSource({1125, 2436}, {0, 0, 1125, 2436}, true);
       },
       true},
      {"desktop editor, plain size",
       [] {
         // Same full-screen area and same flag as the case above; only the screen size differs, so
         // the size alone must decide here.
         return CreateFixedSafeAreaSource({1080, 1920}, {0, 0, 1080, 1920}, true);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bar b(c.display());
    b.Add();
    engine::RectTransform& rt = *b.bar.rectTransform();
    EXPECT_EQ(rt.anchoredPosition().y != 0, c.applies);
    EXPECT_EQ(rt.offsetMin().y, c.applies ? 40 : 0);
  }
}

TEST(ScreenHelpersTest, SafeAreaAutoAnchorsToTheAreaAsScreenFractions) {
  Bar b(CreateFixedSafeAreaSource({1000, 2000}, {0, 100, 1000, 1800}));
  MobileSafeArea& area = b.Add();
  // The rectangle is x, y, width, height: 100 / 2000 gives the lower anchor 0.05, and (100 + 1800)
  // / 2000 gives the upper 0.95.
  area.ApplySafeAreaAuto({0, 100, 1000, 1800});
  EXPECT_EQ(b.bar.rectTransform()->anchorMin(), (engine::Vector2{0, 0.05f}));
  EXPECT_EQ(b.bar.rectTransform()->anchorMax(), (engine::Vector2{1, 0.95f}));
}

TEST(ScreenHelpersTest, PointerControllerRunsItsCallbackOnRelease) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateUIObject("CloseButton");
  auto& pc = o.AddComponent<PointerController>();
  // The test adds only the controller, so finding a relay shows that adding the controller brings
  // one along.
  auto* relay = o.GetComponent<engine::PointerEventRelay>();
  ASSERT_NE(relay, nullptr);
  int calls = 0;
  int id = pc.Subscribe([&] { ++calls; });
  relay->NotifyPointerDown();
  EXPECT_EQ(calls, 0);
  relay->NotifyPointerUp();
  EXPECT_EQ(calls, 1);
  pc.Unsubscribe(id);
  relay->NotifyPointerUp();
  EXPECT_EQ(calls, 1);
}

TEST(ScreenHelpersTest, KeptObjectsSurviveSceneLoadsAndTheCameraFollowsItsPixels) {
  engine::Scene scene;
  // The builder runs on each load of scene 0, so a level left over from the first load would make
  // two.
  scene.RegisterScene(0, [](engine::Scene& s) {
    s.CreateObject("Level");
    auto& cam = s.CreateObject("Main Camera").AddComponent<engine::Camera>();
    cam.SetPixelSize(1000, 1000);
    s.CreateObject("Aspect").AddComponent<cameraAspect>();
  });
  scene.LoadScene(0);
  scene.CreateObject("Keeper").AddComponent<MyDontDestroy>();
  scene.Tick(1.0 / 60);
  EXPECT_FLOAT_EQ(engine::Camera::Main(scene)->aspect(), 1.0f);
  scene.LoadScene(0);
  EXPECT_NE(scene.Find("Keeper"), nullptr);
  EXPECT_EQ(scene.FindAllByName("Level").size(), 1u);
}

}  // namespace
