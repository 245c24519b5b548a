/*
 * Drives the SDK's on-screen pieces inside a scripted SdkTestWorld: the no-connection window, the
 * banner backdrop and a reward button with two looks. A test picks the platform and connection,
 * calls Start so that the agent exists, then runs frames or fires service callbacks and reads the
 * resulting scene objects. The window and the backdrop are reached through their static Instance,
 * while the reward button is put together by hand. Time stands still between the calls that run
 * frames, so a check with no such call before it shows an immediate effect.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "sdk/BannerFonController.h"
#include "sdk/ConnectionControls.h"
#include "sdk/NoConnectionWindow.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/UtilityTools.h"
#include "sdk/VXRewardButton.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

namespace {

using platform::PlatformKind;

TEST(NoConnectionWindowTest, TheLaunchGateOpensOneWindowThatFadesInAndOut) {
  SdkTestWorld world({PlatformKind::Desktop, false});
  world.Start();
  // A refused launch opens the window as a side effect. The second call proves that an open window
  // is reused, hence the count of one below.
  EXPECT_FALSE(world.agent().NetConnection->isAllowLaunch());
  EXPECT_FALSE(world.agent().NetConnection->isAllowLaunch());
  ASSERT_NE(NoConnectionWindow::Instance(), nullptr);
  EXPECT_EQ(world.scene.FindAllByName("NoConnectionWindow").size(), 1u);

  NoConnectionWindow& window = *NoConnectionWindow::Instance();
  engine::CanvasGroup& group = *window._group;
  EXPECT_EQ(group.alpha(), 0);
  // About three frames at 60 per second, which lands in the middle of the fade. The bounds are
  // wide so that a frame more or less does not matter; 0.15 s in total must reach exactly 1.
  world.Run(0.05);
  EXPECT_GT(group.alpha(), 0.3f);
  EXPECT_LT(group.alpha(), 0.7f);
  world.Run(0.1);
  EXPECT_EQ(group.alpha(), 1);
  EXPECT_FALSE(window._toShow);

  engine::GameObject* play = UtilityTools::GetObject(&window.gameObject(), "GN_PlayButton");
  ASSERT_NE(play, nullptr);
  // The tap passes through the input stage like a real finger, and one frame delivers it. The
  // group stops taking input at once, before the fade-out has run.
  world.Tap(*play);
  EXPECT_FALSE(group.interactable) << "the release of a press on the button closes it";
  // Long enough for the fade-out to end and the object to go. Instance has to be null again, or
  // the next refused launch could not open a new window.
  world.Run(0.2);
  EXPECT_EQ(NoConnectionWindow::Instance(), nullptr);
  EXPECT_TRUE(world.scene.FindAllByName("NoConnectionWindow").empty());
  EXPECT_FALSE(world.agent().NetConnection->isAllowLaunch()) << "a new one opens";
  EXPECT_NE(NoConnectionWindow::Instance(), nullptr);
}

TEST(NoConnectionWindowTest, OnlineOrWithoutTheRemoteRequirementTheGameMayProgress) {
  SdkTestWorld online;
  online.Start();
  EXPECT_TRUE(online.agent().NetConnection->isAllowLaunch());
  EXPECT_EQ(NoConnectionWindow::Instance(), nullptr);
}

TEST(NoConnectionWindowTest, TheRemoteSwitchLetsAnOfflineGameProgress) {
  SdkTestWorld world({PlatformKind::Desktop, false});
  // The value has to be fetched, completed and activated before Start, so that it is in force when
  // the launch gate is asked.
  world.remote().remote["sdk_needConnectionForStart"] = "false";
  world.remote().Fetch(0, {});
  world.remote().CompleteFetches();
  world.remote().Activate();
  world.Start();
  EXPECT_TRUE(world.agent().NetConnection->isAllowLaunch());
  EXPECT_EQ(NoConnectionWindow::Instance(), nullptr);
}

// Showing and hiding is seen on the parent of the backdrop, not on the backdrop itself. Null means
// that no backdrop exists.
engine::GameObject* BannerParent() {
  BannerFonController* fon = BannerFonController::Instance();
  return fon ? fon->gameObject().parent() : nullptr;
}

TEST(BannerFonTest, OffPhonesTheTestBannerShowsInPortraitOnly) {
  SdkTestWorld world;
  world.Start();
  engine::Camera& camera = world.scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  ASSERT_NE(BannerParent(), nullptr) << "the ready step shows the backdrop";
  EXPECT_TRUE(BannerParent()->activeSelf());
  EXPECT_TRUE(BannerFonController::Instance()->TestBanner->activeSelf());
  EXPECT_EQ(world.scene.FindAllByName("BannerFon").size(), 1u);

  // An aspect of 16/9 is about 1.78, wider than high, so a request to show still leaves the parent
  // inactive. The request is repeated after each change of aspect up to the square one.
  camera.SetAspect(16.0f / 9.0f);
  BannerFonController::SetStatus(true);
  EXPECT_FALSE(BannerParent()->activeSelf()) << "landscape";
  camera.SetAspect(1);
  BannerFonController::SetStatus(true);
  EXPECT_FALSE(BannerParent()->activeSelf()) << "square counts as landscape";
  // At 9/16, about 0.56, the orientation allows the banner, so the ads switch alone decides the
  // next two results, with no SetStatus call from the test.
  camera.SetAspect(9.0f / 16.0f);
  world.ads().SetEnableStatus(false);
  EXPECT_FALSE(BannerParent()->activeSelf()) << "ads disabled";
  world.ads().SetEnableStatus(true);
  EXPECT_TRUE(BannerParent()->activeSelf());
}

TEST(BannerFonTest, TheBackdropTakesTheSettingsColours) {
  SdkTestWorld world;
  world.Start();
  world.Step();
  ASSERT_NE(BannerFonController::Instance(), nullptr);
  engine::GameObject& fon = BannerFonController::Instance()->gameObject();
  auto colour = [&](std::string_view child) {
    return UtilityTools::GetObject(&fon, child)->GetComponent<engine::Image>()->color;
  };
  auto line = world.agent().Settings->GetColor(1), main = world.agent().Settings->GetColor(2);
  EXPECT_EQ(colour("GN_Line"), (engine::Color{line[0], line[1], line[2], 1}));
  EXPECT_EQ(colour("GN_Main"), (engine::Color{main[0], main[1], main[2], 1}));
}

TEST(VXRewardButtonTest, ShowsOneOfItsTwoLooksAndFollowsAvailability) {
  SdkTestWorld world({PlatformKind::Android, true});
  world.Start();
  world.BringUpServices();
  engine::GameObject& o = world.scene.CreateObject("RewardButton");
  engine::GameObject& on = world.scene.CreateObject("On", &o);
  engine::GameObject& off = world.scene.CreateObject("Off", &o);
  VXRewardButton* button;
  {
    // Both looks are assigned before the batch ends. No frame runs between here and the first
    // checks, so the button has picked its look by the end of the batch.
    engine::Scene::Batch batch(world.scene);
    button = &o.AddComponent<VXRewardButton>();
    button->EnableButton = &on;
    button->DisableButton = &off;
  }
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
  world.mediation().rewardedReady = true;
  world.mediation().Fire([](auto& l) { l.OnRewardedAdLoaded("android-rewarded"); });
  EXPECT_TRUE(on.activeSelf()) << "at once on the availability callback";
  EXPECT_FALSE(off.activeSelf());

  // No callback is fired this time, so just the timer can notice the change; 2.6 s passes its 2.5
  // s period by 0.1 s.
  world.mediation().rewardedReady = false;
  world.Run(2.6);
  EXPECT_FALSE(on.activeSelf()) << "the 2.5 s re-check";

  button->SetEnabled(false);
  world.mediation().rewardedReady = true;
  world.mediation().Fire([](auto& l) { l.OnRewardedAdLoaded("android-rewarded"); });
  // Three seconds would include a 2.5 s re-check, so both ways to switch the look, callback and
  // timer, are shown to be quiet.
  world.Run(3);
  EXPECT_FALSE(on.activeSelf()) << "disabled: no re-checks";
}

}  // namespace
