/*
 * Checks how GeneratedUI binds its panel records to scene objects by name, and how those records
 * then show, hide and place their panels. PanelScene builds two of the panels and a collector;
 * LinkAll has to run before the records can be used, and it logs what it cannot find. A panel with
 * an Animator is driven through a bool parameter, one without through the scale of its first
 * child. PanelBase and PlayAnim are checked separately, and they wire their listeners on the first
 * frame, so their fields are set before the first Tick. The vibration setting in Stats outlives a
 * test and has to be put back.
 */
#include <gtest/gtest.h>

#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/PointerEventRelay.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "platform/Haptics.h"
#include "state/Stats.h"
#include "ui/CollectorScript.h"
#include "ui/GeneratedUI.h"
#include "ui/PanelBase.h"
#include "ui/PlayAnim.h"

namespace {

// Adds nothing of its own, so what the tests see is GeneratedUI's behaviour.
struct Catalogue : GeneratedUI {};

// A canvas with two of the catalogue's panels, both holding a "CloseButton".
struct PanelScene {
  // The order of the members matters: both panels and their elements exist before the collector is
  // added, and the upgrade panel's close button comes first, so binding by name alone would give
  // it to the level-up panel too.
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateUIObject("MainCanvas");
  engine::GameObject& upgrade = Panel("UpgradePanel");
  engine::Button& upgradeClose = Element<engine::Button>("CloseButton", upgrade);
  engine::GameObject& levelUp = Panel("LevelUpPanel");
  engine::GameObject& card = scene.CreateUIObject("LevelUpBG", &levelUp);
  engine::Button& levelUpClose = Element<engine::Button>("CloseButton", card);
  engine::Text& reward = Element<engine::Text>("Reward", card);
  CollectorScript& collector =
      scene.CreateObject("CollectorScript").AddComponent<CollectorScript>();
  Catalogue& ui = scene.CreateObject("UIManager").AddComponent<Catalogue>();

  // Runs after the member initialisers, so the Canvas component arrives later than the collector
  // and the catalogue but still before a test calls LinkAll.
  PanelScene() { canvas.AddComponent<engine::Canvas>(); }

  engine::GameObject& Panel(const char* name) {
    engine::GameObject& root = scene.CreateUIObject(name, &canvas);
    root.rectTransform()->Stretch();
    // Made before any element of the panel, which keeps it at GetChild(0), the child whose scale
    // shows or hides the panel.
    scene.CreateUIObject("Body", &root).rectTransform()->Stretch();
    return root;
  }
  template <class T>
  T& Element(const char* name, engine::GameObject& parent) {
    engine::GameObject& o = scene.CreateUIObject(name, &parent);
    if constexpr (std::is_same_v<T, engine::Button>) o.AddComponent<engine::Image>();
    return o.AddComponent<T>();
  }
};

TEST(GeneratedUITest, LinkAllBindsEachElementBelowItsOwnPanelAndReportsTheRest) {
  PanelScene s;
  // Only the upgrade panel gets an Animator, so one pass shows both the bound reference and the
  // message about a missing one.
  s.upgrade.AddComponent<engine::Animator>().SetController(engine::AnimatorController::Panel());
  engine::LogCapture log;
  s.ui.LinkAll();

  EXPECT_EQ(s.ui.canvas.Get(), &s.canvas);
  EXPECT_EQ(s.ui.upgradePanel.current.Get(), &s.upgrade);
  EXPECT_EQ(s.ui.upgradePanel.closeButton.Get(), &s.upgradeClose);
  EXPECT_EQ(s.ui.levelUpPanel.closeButton.Get(), &s.levelUpClose);
  EXPECT_EQ(s.ui.levelUpPanel.reward.Get(), &s.reward);
  EXPECT_EQ(s.ui.upgradePanel.currentAnimator.Get(), s.upgrade.GetComponent<engine::Animator>());
  EXPECT_FALSE(s.ui.levelUpPanel.currentAnimator);
  EXPECT_TRUE(log.Contains("LevelUpPanel: No panel animator found"));
  EXPECT_FALSE(log.Contains("UpgradePanel: No panel animator found"));
  EXPECT_TRUE(log.Contains("Cant init current panel"));  // the 20 panels this scene lacks
  EXPECT_TRUE(log.Contains("Cant init topImage"));
  EXPECT_TRUE(log.Contains("Cant init ресурс2291"));
  // Ten panels have a close button; only the two built here find theirs.
  EXPECT_EQ(log.Count("Cant init closeButton"), 8u);
  EXPECT_FALSE(log.Contains("Cant init canvas"));

  // A bound field is left alone by a second pass.
  s.ui.upgradePanel.closeButton = &s.levelUpClose;
  // The field now holds the wrong panel's button, so a second pass that searched again would put
  // the right one back and be noticed.
  s.ui.LinkAll();
  EXPECT_EQ(s.ui.upgradePanel.closeButton.Get(), &s.levelUpClose);
}

TEST(GeneratedUITest, SetPanelActiveAnimatesOrScales) {
  PanelScene s;
  auto& animator = s.upgrade.AddComponent<engine::Animator>();
  animator.SetController(engine::AnimatorController::Show());
  engine::LogCapture quiet;  // the panels this scene lacks
  s.ui.LinkAll();
  GeneratedUI::PanelRecord& withAnimator = s.ui.upgradePanel;
  GeneratedUI::PanelRecord& withoutAnimator = s.ui.levelUpPanel;

  withAnimator.SetPanelActive(true, false);
  // Half a second is enough for the opening to reach "Show". The closing below gets only 0.01 s,
  // so that "Hide" is caught while it is still playing.
  s.scene.Tick(0.5);
  EXPECT_TRUE(animator.GetBool("IsShow"));
  EXPECT_EQ(animator.currentState(), "Show");
  withAnimator.SetPanelActive(false, false);  // the closing animation plays
  s.scene.Tick(0.01);
  EXPECT_EQ(animator.currentState(), "Hide");
  withAnimator.SetPanelActive(true, false);
  s.scene.Tick(0.5);
  // The second argument asks for the end state at once, so the state is read without a Tick in
  // between.
  withAnimator.SetPanelActive(false, true);  // at rest in the same frame
  EXPECT_FALSE(animator.GetBool("IsShow"));
  EXPECT_EQ(animator.currentState(), "Idle");

  engine::GameObject* body = s.levelUp.GetChild(0);
  withoutAnimator.SetPanelActive(false, true);
  EXPECT_EQ(body->transform().localScale(), (engine::Vector3{0, 0, 0}));
  withoutAnimator.SetPanelActive(true, false);
  EXPECT_EQ(body->transform().localScale(), (engine::Vector3{1, 1, 1}));

  s.ui.HideAllUI();
  // HideAllUI leaves z at 1, where SetPanelActive(false, true) set all three axes to 0. It also
  // scales the body of the upgrade panel, although that one has an Animator.
  EXPECT_EQ(body->transform().localScale(), (engine::Vector3{0, 0, 1}));
  EXPECT_EQ(s.upgrade.GetChild(0)->transform().localScale(), (engine::Vector3{0, 0, 1}));
  s.ui.ShowAllUI();
  EXPECT_EQ(body->transform().localScale(), (engine::Vector3{1, 1, 1}));
}

TEST(GeneratedUITest, PanelsGoSideBySideForEditingAndBackForTheGame) {
  PanelScene s;
  s.scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  engine::LogCapture quiet;
  s.ui.LinkAll();
  s.ui.PositionEditorOnly();
  // Declared order: the upgrade panel is number 7, the level-up panel number 8.
  EXPECT_EQ(s.upgrade.rectTransform()->anchoredPosition(), (engine::Vector2{7 * 720, 0}));
  EXPECT_EQ(s.levelUp.rectTransform()->anchoredPosition(), (engine::Vector2{8 * 720, 0}));
  s.ui.PositionGameReady();
  EXPECT_EQ(s.upgrade.rectTransform()->anchoredPosition(), (engine::Vector2{0, 0}));
  EXPECT_EQ(s.levelUp.transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

TEST(GeneratedUITest, PanelBaseOwnsItsCloseButtonAndDrivesIsOpen) {
  PanelScene s;
  platform::HapticsRecorder haptics;
  s.scene.Provide<platform::Haptics>(&haptics);
  auto& animator = s.levelUp.AddComponent<engine::Animator>();
  animator.SetController(engine::AnimatorController::Panel());
  auto& panel = s.levelUp.AddComponent<PanelBase>();
  // Both references are set before the first frame, because Start uses the button to replace its
  // listeners.
  panel.closePanelButton = &s.levelUpClose;
  panel.panelAnimator = &animator;
  int stray = 0;
  s.levelUpClose.onClick.AddListener([&] { ++stray; });
  s.levelUpClose.onClick.AddListener([&] { ++stray; });
  s.scene.Tick(1.0 / 60);  // Start: the close button's listeners are replaced
  EXPECT_EQ(s.levelUpClose.onClick.ListenerCount(), 1u);

  panel.OpenPanel("GameController.LevelUp");
  EXPECT_TRUE(panel.panelIsOpen);
  EXPECT_TRUE(animator.GetBool("IsOpen"));
  EXPECT_EQ(haptics.taps, (std::vector{platform::Haptics::Kind::Medium}));
  EXPECT_FALSE(s.levelUpClose.Click());  // still closed: its buttons take no input yet
  s.scene.Tick(0.5);
  // The click goes through the listener that Start installed and closes the panel; the two stray
  // listeners were removed and do not count up.
  EXPECT_TRUE(s.levelUpClose.Click());
  EXPECT_EQ(stray, 0);
  EXPECT_FALSE(panel.panelIsOpen);
  EXPECT_FALSE(animator.GetBool("IsOpen"));

  Stats::getInstanse().vibrate = 0;  // the player's setting silences the panel too
  panel.OpenPanel();
  // Closes the panel as well. The tap count stays at the 1 from the first opening, so neither this
  // call nor the OpenPanel before it vibrated.
  panel.GetReward();
  EXPECT_EQ(haptics.taps.size(), 1u);
  EXPECT_FALSE(panel.panelIsOpen);
  // Stats is shared by the whole process, so a 0 left here would silence haptics in later tests. A
  // failed EXPECT does not leave the test, so the line is still reached.
  Stats::getInstanse().vibrate = 1;
}

TEST(GeneratedUITest, PlayAnimFiresItsTriggerOnClick) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateUIObject("GiftOpenButton");
  auto& animator = o.AddComponent<engine::Animator>();
  animator.SetController(engine::AnimatorController::Pulse());
  auto& relay = o.AddComponent<engine::PointerEventRelay>();
  o.AddComponent<PlayAnim>().parameterName = "Pulse";
  // The first frame lets PlayAnim hook itself to the relay; the parameter name is already set by
  // then. The click only fires the trigger, and the Tick after it moves the animator into "Pulse".
  scene.Tick(1.0 / 60);
  relay.NotifyPointerClick();
  scene.Tick(0.05);
  EXPECT_EQ(animator.currentState(), "Pulse");

  engine::LogCapture log;
  // This object has neither an Animator nor a relay, and the result is a logged message that names
  // the object.
  scene.CreateUIObject("Bare").AddComponent<PlayAnim>();
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(log.ContainsSubstring("PlayAnim on 'Bare' needs"));
}

}  // namespace
