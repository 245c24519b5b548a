/*
 * Checks the amount formatter, the vibration setting, the shadow overlay and the UIManager lookup.
 * The formatter needs no scene; the other tests share a fixture whose scene is given a recorder in
 * place of real haptics, so taps can be read back. The scene is new for each test, but the vibrate
 * setting lives in a shared Stats object and outlasts it. Several effects are looked at only after
 * a scene tick, so the order of calls and ticks is part of what is tested.
 */
#include <limits>

#include <gtest/gtest.h>

#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Haptics.h"
#include "state/Stats.h"

namespace {

TEST(UtilityTest, AmountFormatWithTheGamesArguments) {
  // Rounding decides the suffix: 1234567 becomes 1,235k and 99999000 still fits as 99,999k, but
  // 99999999 would round to 100,000k and so moves on to 100M.
  struct Case {
    double amount;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-5, "-5"},
      {-999999, "-999,999"},
      {999999, "999,999"},
      {1000000, "1,000k"},
      {1234567, "1,235k"},
      {99999000, "99,999k"},
      {99999999, "100M"},
      {1000000000, "1,000M"},
      {123456789012, "123B"},
      {5000000000000, "5,000B"},
      {1e70, "10,000nn"},
      {1e71, ""},  // beyond the suffix table
      {std::numeric_limits<double>::max(), ""},
      {std::numeric_limits<double>::infinity(), ""},  // ends at the table's end, as 1E+71 does
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::FormatAmount(c.amount), c.text) << c.amount;
}

class VibrateTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Provide<platform::Haptics>(&haptics); }
  // Stats is shared between tests, so a value left at -1 would silence taps in later ones.
  void TearDown() override { Stats::getInstanse().vibrate = 1; }
  engine::Scene scene;
  platform::HapticsRecorder haptics;
};

TEST_F(VibrateTest, TapsOnlyWhenVibrationIsExactlyOne) {
  using K = platform::Haptics::Kind;
  Stats::getInstanse().vibrate = 1;
  Utility::LightVibrate();
  Utility::MediumVibrate();
  for (int off : {0, 2, -1}) {
    Stats::getInstanse().vibrate = off;
    Utility::LightVibrate();
    Utility::MediumVibrate();
  }
  EXPECT_EQ(haptics.taps, (std::vector<K>{K::Light, K::Medium}));
}

TEST_F(VibrateTest, FirstFrameRegistersClearsTheFlagAndTheOverlayFollowsIt) {
  auto& canvas = scene.CreateUIObject("MainCanvas");
  auto& overlay = scene.CreateUIObject("Shadow", &canvas);
  auto& utility = scene.CreateObject("Utility").AddComponent<Utility>();
  utility.shadowPanel = &overlay;
  Utility::isActive = true;
  // Adding the component does not register it; that waits for the first tick. The flag was set to
  // true above so that its clearing shows.
  EXPECT_EQ(Utility::instance(), nullptr);
  scene.Tick(0.016);
  EXPECT_EQ(Utility::instance(), &utility);
  EXPECT_TRUE(haptics.prepared);
  EXPECT_FALSE(Utility::isActive);
  EXPECT_FALSE(overlay.activeSelf());

  auto& panel = scene.CreateUIObject("Panel", &canvas);
  scene.CreateUIObject("Content", &panel);
  utility.ActivateShadow(true, &panel);
  EXPECT_EQ(overlay.parent(), &panel);
  // The overlay must go in ahead of Content, which was already a child of the panel.
  EXPECT_EQ(panel.GetChild(0), &overlay);
  scene.Tick(0.016);
  EXPECT_TRUE(overlay.activeSelf());
  utility.ShadowPanel();
  scene.Tick(0.016);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(VibrateTest, UIManagerIsAFoundSingletonAndLaterCopiesGo) {
  EXPECT_EQ(UIManager::Instance(), nullptr);
  engine::LogCapture log;
  auto& first = scene.CreateObject("UI");
  UIManager* ui;
  {
    engine::Scene::Batch batch(scene);  // fields set before Awake, as the scene would
    ui = &first.AddComponent<UIManager>();
    ui->isDebug = true;
  }
  EXPECT_EQ(UIManager::Instance(), ui);
  EXPECT_TRUE(log.ContainsSubstring("UIManager.DebugEnabled"));
  auto& second = scene.CreateObject("UI2");
  second.AddComponent<UIManager>();
  EXPECT_TRUE(second.destroyRequested());
  scene.Tick(0.016);
  EXPECT_EQ(UIManager::Instance(), ui);
  scene.Destroy(first);
  scene.Tick(0.016);
  EXPECT_EQ(UIManager::Instance(), nullptr);  // gone: looked up again, none found
}

}  // namespace
