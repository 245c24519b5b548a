#include <gtest/gtest.h>

#include "engine/AnimatorController.h"
#include "engine/InputSystem.h"
#include "engine/Scene.h"
#include "platform/MemoryStore.h"
#include "state/PlayerFeedback.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "ui/settingScript.h"

namespace {

class SettingScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::Use(store.get());
    Stats::getInstanse().vibrate = 1;
    dropDown.SetController(engine::AnimatorController::Panel("isOpen"));
    settings.vibroButtonAnim = &dropDown;
    settings.vibroImg = &toggle;
    settings.vibroOn = "ui/toggle_on";
    settings.vibroOff = "ui/toggle_off";
  }
  void TearDown() override {
    PrefsStore::Use(nullptr);
    Stats::getInstanse().vibrate = 1;
  }

  std::unique_ptr<platform::MemoryStore> store = platform::CreateMemoryStore();
  engine::Scene scene;
  engine::GameObject& title = scene.CreateUIObject("TitlePanel");
  engine::Animator& dropDown =
      scene.CreateUIObject("SettingsPanel", &title).AddComponent<engine::Animator>();
  engine::Image& toggle = scene.CreateUIObject("VibroButton", &title).AddComponent<engine::Image>();
  settingScript& settings = title.AddComponent<settingScript>();
};

TEST_F(SettingScriptTest, TheSwitchShowsTheSavedSettingAndTheDropDownFollowsIsOpen) {
  Stats::getInstanse().vibrate = 0;
  scene.Tick(1.0 / 60);
  EXPECT_EQ(toggle.sprite, "ui/toggle_off");
  EXPECT_FALSE(dropDown.GetBool("isOpen"));
  settings.Setting();
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(dropDown.GetBool("isOpen"));
  settings.Setting();
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(dropDown.GetBool("isOpen"));
}

// The player flips a switch and sees it flipped: the drop-down stays open.
TEST_F(SettingScriptTest, ChangeVibroSavesAndTheDropDownStaysOpen) {
  scene.Tick(1.0 / 60);
  EXPECT_EQ(toggle.sprite, "ui/toggle_on");
  settings.Setting();  // open
  settings.ChangeVibro();
  EXPECT_EQ(Stats::getInstanse().vibrate, 0);
  EXPECT_EQ(toggle.sprite, "ui/toggle_off");
  EXPECT_TRUE(settings.isOpen);
  EXPECT_FALSE(store->HasPendingWrites());  // saved at once
  EXPECT_EQ(store->GetInt("vibrate", -1), 0);
  settings.ChangeSound();
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(dropDown.GetBool("isOpen"));

  settings.ChangeVibro();  // twice: back where it started, the drop-down as it was
  EXPECT_EQ(Stats::getInstanse().vibrate, 1);
  EXPECT_EQ(toggle.sprite, "ui/toggle_on");
  EXPECT_EQ(store->GetInt("vibrate", -1), 1);
  EXPECT_TRUE(settings.isOpen);
  settings.ChangeSound();

  Stats::getInstanse().vibrate = 7;  // anything but 1 counts as off, and flips to on
  settings.ChangeVibro();
  EXPECT_EQ(Stats::getInstanse().vibrate, 1);
}

// Back (Esc) closes the open drop-down, as it closes every panel; a panel over the game goes
// first, and a closed drop-down stays closed.
TEST_F(SettingScriptTest, BackClosesTheOpenDropDown) {
  engine::InputSystem input(scene);
  scene.SetInputStage([&](engine::Scene&) { input.Dispatch(); });
  scene.Tick(1.0 / 60);
  settings.Setting();
  feedback::overlayActive = true;  // the level-up panel, say, over everything
  input.QueueKey(engine::Key::Back);
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(settings.isOpen);
  feedback::overlayActive = false;
  input.QueueKey(engine::Key::Back);
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(settings.isOpen);
  EXPECT_FALSE(dropDown.GetBool("isOpen"));
  input.QueueKey(engine::Key::Back);
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(settings.isOpen);
}

}  // namespace
