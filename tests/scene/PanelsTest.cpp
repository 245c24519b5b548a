/*
 * Checks that the panels are bound, laid out and answering input in a running world. Most
 * interaction follows one pattern: find an element through UIManager, tap its centre on the
 * canvas, run some frames so that input and animators take effect, then read the state. The layout
 * check works on panels that are not open, so it adds up rectangles itself, while taps use the
 * rectangle an element has on the canvas at that moment. The last test needs no world and builds
 * from a broken table directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "platform/MemoryStore.h"
#include "scene/GameWorld.h"
#include "scene/PanelsBuilder.h"
#include "state/Stats.h"
#include "ui/PanelBase.h"

namespace {

// Reports every element field that stayed unbound.
struct Unbound : GeneratedUI::ElementVisitor {
  std::vector<std::string> names;
  // An unbound Ref tests as false. The name is copied into a string, so the list does not depend
  // on the storage behind the view.
  template <class T>
  void Check(engine::Ref<T>& f, std::string_view field) {
    if (!f) names.emplace_back(field);
  }
  // The visitor has one overload for each element type, and all four lead to the same check. The
  // middle argument plays no part in it.
  void operator()(engine::Ref<engine::GameObject>& f, std::string_view,
                  std::string_view n) override {
    Check(f, n);
  }
  void operator()(engine::Ref<engine::Image>& f, std::string_view, std::string_view n) override {
    Check(f, n);
  }
  void operator()(engine::Ref<engine::Button>& f, std::string_view, std::string_view n) override {
    Check(f, n);
  }
  void operator()(engine::Ref<engine::Text>& f, std::string_view, std::string_view n) override {
    Check(f, n);
  }
};

// The rectangle an element has when its panel is shown: the layout alone, every scale left out.
engine::Rect LaidOut(const engine::GameObject& o) {
  engine::Rect r = o.rectTransform()->RectInParent();
  // Each ancestor's offset is added and the size stays as it is: an element at (10, 20) in a
  // parent at (100, 200) ends at (110, 220). The walk stops at the first ancestor without a rect
  // transform.
  for (const engine::GameObject* p = o.parent(); p && p->rectTransform(); p = p->parent()) {
    engine::Rect pr = p->rectTransform()->RectInParent();
    r.x += pr.x;
    r.y += pr.y;
  }
  return r;
}

// The nearest ScrollRect above the object decides, and the object itself is not examined. The
// answer is whether that ScrollRect has content set, so an object with no ScrollRect above it
// gives false.
bool InScrollContent(const engine::GameObject& o) {
  for (const engine::GameObject* p = o.parent(); p; p = p->parent())
    if (auto* s = p->GetComponent<engine::ScrollRect>()) return s->content.Get() != nullptr;
  return false;
}

// The value a restart would find.
int SavedInt(const platform::MemoryStore& store, std::string_view key) {
  for (const auto& e : store.SavedEntries())
    if (e.key == key) return e.intValue;
  // -1 stands for a key that was never saved, which keeps it apart from a saved 0, a value the
  // vibration switch really uses.
  return -1;
}

// The rectangle is the current one, so a panel has to be open before the centre of its button is a
// useful place to tap.
engine::Vector2 CentreOf(const engine::GameObject& o) {
  return o.rectTransform()->CanvasRect().center();
}

TEST(PanelsTest, TheMainSceneBindsEveryPanelElementAndLaysThemOnScreen) {
  engine::LogCapture log;
  scene::GameWorld world;
  EXPECT_FALSE(log.ContainsSubstring("Cant init"));
  EXPECT_FALSE(log.ContainsSubstring("No panel animator found"));
  EXPECT_FALSE(log.ContainsSubstring("Panels:"));

  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->canvas);
  EXPECT_EQ(ui->canvas->GetComponent<engine::Canvas>()->referenceResolution(),
            (engine::Vector2{720, 1280}));
  std::vector<GeneratedUI::PanelRecord*> panels = ui->Panels();
  // A wrong count stops the test here, as the loop below would otherwise pass over a missing panel
  // in silence.
  ASSERT_EQ(panels.size(), 22u);
  for (GeneratedUI::PanelRecord* p : panels) {
    SCOPED_TRACE(std::string(p->panelName()));
    ASSERT_TRUE(p->current);
    EXPECT_EQ(p->current->name(), p->panelName());
    EXPECT_TRUE(p->currentAnimator);
    // A fresh visitor for each panel keeps one panel's unbound names out of the next one's report.
    Unbound unbound;
    p->VisitElements(unbound);
    EXPECT_TRUE(unbound.names.empty()) << unbound.names.front();
    // Every button and text of the panel lies on the 720 × 1280 screen when the panel is shown.
    for (engine::RectTransform* rt :
         p->current->GetComponentsInChildren<engine::RectTransform>(true)) {
      engine::GameObject& o = rt->gameObject();
      if (!o.GetComponent<engine::Button>() && !o.GetComponent<engine::Text>()) continue;
      // Scrolled content may reach beyond the screen, so it is left out of the bounds check.
      if (InScrollContent(o)) continue;
      engine::Rect r = LaidOut(o);
      // One unit of slack on every side absorbs rounding, so an edge at 720.5 passes and one at
      // 722 fails.
      EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.xMax() <= 721 && r.yMax() <= 1281)
          << o.Path() << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height;
    }
  }
  // The store's best-deal box shares its name with a panel; each record has its own.
  EXPECT_EQ(ui->bestDealPanel.current->parent()->name(), "SafeArea");
  EXPECT_EQ(ui->storePanel.bestDealPanel->parent()->name(), "Panel");
  // The two house panels have fields of the same name, and each must be bound to its own object.
  EXPECT_NE(ui->housePanel1.boostButtonArea.Get(), ui->housePanel2.boostButtonArea.Get());
}

TEST(PanelsTest, TheTitleBarShowsMoneyAndLevelAndItsSettingsDropDownWorks) {
  scene::GameWorld world;
  world.Run(0.5);
  UIManager* ui = UIManager::Instance();
  GeneratedUI::TitlePanel& title = ui->titlePanel;
  ASSERT_TRUE(title.moneyText && title.levelText);
  EXPECT_FALSE(title.moneyText->text.empty());
  EXPECT_FALSE(title.levelText->text.empty());
  engine::Rect bar = title.topImage->rectTransform()->CanvasRect();
  EXPECT_TRUE(bar.Contains(CentreOf(title.moneyText->gameObject())));
  EXPECT_TRUE(bar.Contains(CentreOf(title.levelText->gameObject())));

  engine::Animator& dropDown = *title.settingsPanel->gameObject().GetComponent<engine::Animator>();
  EXPECT_EQ(dropDown.currentState(), "Idle");
  world.input().TapCanvas(CentreOf(title.settingButton->gameObject()));
  // The drop-down needs frames to finish opening. Its switch must have a width by then, or the
  // next tap would have nothing to hit.
  world.Run(0.5);
  EXPECT_EQ(dropDown.currentState(), "Open");
  EXPECT_GT(title.vibroButton->gameObject().rectTransform()->CanvasRect().width, 0);

  // The tap flips the value, so the expected 0 holds only if it starts at 1.
  ASSERT_EQ(Stats::getInstanse().vibrate, 1);
  world.input().TapCanvas(CentreOf(title.vibroButton->gameObject()));
  world.Run(0.5);
  EXPECT_EQ(Stats::getInstanse().vibrate, 0);
  EXPECT_EQ(title.vibroButton->gameObject().GetComponent<engine::Image>()->sprite, "ui/toggle_off");
  EXPECT_EQ(SavedInt(*world.memoryStore(), "vibrate"), 0);  // flushed, not just pending
  EXPECT_EQ(dropDown.currentState(), "Open");               // open to see the switch flipped

  // The second tap goes back the other way, which shows that the button toggles and does not just
  // switch off.
  world.input().TapCanvas(CentreOf(title.vibroButton->gameObject()));
  world.Run(0.5);
  EXPECT_EQ(Stats::getInstanse().vibrate, 1);
  EXPECT_EQ(title.vibroButton->gameObject().GetComponent<engine::Image>()->sprite, "ui/toggle_on");
  EXPECT_EQ(SavedInt(*world.memoryStore(), "vibrate"), 1);

  // Each label keeps clear of its switch (and of its icon).
  for (const char* row : {"Vibro", "Sound"}) {
    SCOPED_TRACE(row);
    auto rect = [&](const std::string& name) {
      return world.scene().Find(name)->rectTransform()->CanvasRect();
    };
    engine::Rect icon = rect(std::string(row) + "Icon"), label = rect(std::string(row) + "Label"),
                 toggle = rect(std::string(row) + "Button");
    // The gaps are measured from the right edge of one element to the left edge of the next, so an
    // overlap comes out negative and fails as well.
    EXPECT_GE(label.x - icon.xMax(), 4);
    EXPECT_GE(toggle.x - label.xMax(), 12);
  }

  // Esc closes it, as it closes every panel.
  world.input().QueueKey(engine::Key::Back);
  world.Run(0.5);
  EXPECT_EQ(dropDown.currentState(), "Idle");
}

TEST(PanelsTest, ClosedPanelsTakeNoTapsAndBackClosesTheOpenOne) {
  scene::GameWorld world;
  world.Run(0.2);
  UIManager* ui = UIManager::Instance();
  // The counters hang on the close buttons' own click events, so they count a press whether it
  // comes from a tap or from Back.
  int levelUpTaken = 0, upgradeClosed = 0;
  ui->levelUpPanel.closeButton->onClick.AddListener([&] { ++levelUpTaken; });
  ui->upgradePanel.closeButton->onClick.AddListener([&] { ++upgradeClosed; });

  // Closed: the level-up card's take button is not where a tap lands, and Back finds nothing.
  engine::Vector2 take =
      CentreOf(ui->levelUpPanel.levelUpBG->gameObject()) - engine::Vector2{140, 250};
  world.input().TapCanvas(take);
  world.input().QueueKey(engine::Key::Back);
  world.Run(0.2);
  EXPECT_EQ(levelUpTaken + upgradeClosed, 0);

  // The animator flag opens the panel directly, without the game having to reach a level-up.
  ui->levelUpPanel.currentAnimator->SetBool("isOpen", true);
  world.Run(0.5);
  world.input().TapCanvas(CentreOf(ui->levelUpPanel.closeButton->gameObject()));
  world.Run(0.1);
  EXPECT_EQ(levelUpTaken, 1);
  world.input().QueueKey(engine::Key::Back);
  world.Run(0.1);
  // Back goes through the same click event as the tap, taking the count from 1 to 2. The upgrade
  // panel was not opened, so its count stays at 0.
  EXPECT_EQ(levelUpTaken, 2);
  EXPECT_EQ(upgradeClosed, 0);
}

TEST(PanelsTest, TheFloorAnnouncementOpensWhenActivatedAndPutsItselfAwayWhenClosed) {
  scene::GameWorld world;
  world.Run(0.1);
  engine::GameObject& root = *UIManager::Instance()->openStagePanel.current;
  auto* panel = root.GetComponent<PanelBase>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(root.activeSelf());
  // The second round shows that closing leaves the panel in a state from which activating it opens
  // it again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    root.SetActive(true);  // how the economy controller shows it
    world.Run(0.5);
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_EQ(panel->panelAnimator->currentState(), "Open");
    world.input().TapCanvas(CentreOf(*root.FindChild("Body/OpenStageCard/OpenStageOkButton")));
    world.Run(0.5);
    // Closing has two results that both matter: the panel's own flag is cleared, and the root is
    // inactive, so that the next SetActive(true) is a real change.
    EXPECT_FALSE(panel->panelIsOpen);
    EXPECT_FALSE(root.activeSelf());
  }
}

TEST(PanelsTest, TheDimmingOverlayFollowsTheFlag) {
  scene::GameWorld world;
  world.Run(0.1);
  engine::GameObject* overlay = scene::DimmingOverlay(world.scene());
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->activeSelf());
  // Only the flag is set here. The overlay changes while frames run, so each change is followed by
  // a short run before it is checked.
  Utility::isActive = true;
  world.Run(0.1);
  EXPECT_TRUE(overlay->activeInHierarchy());
  // Its default place: the canvas' first child, at position 3, above the world's panels, the
  // title bar and the side buttons.
  Utility::instance()->ActivateShadow(true);
  EXPECT_EQ(overlay->parent()->name(), "SafeArea");
  // Sibling order decides what is drawn on top, so the index is checked as well as the parent.
  EXPECT_EQ(overlay->GetSiblingIndex(), 3);
  Utility::isActive = false;
  world.Run(0.1);
  EXPECT_FALSE(overlay->activeSelf());
}

// A table that cannot be parsed makes the builder return false and log a single line. The canvas
// is still created, but no panel such as TitlePanel is put on it.
TEST(PanelsTest, ABrokenTableIsOneLineAndAnEmptyCanvas) {
  // A bare scene keeps the count exact: a whole world would add panels and log lines of its own.
  engine::Scene scene;
  engine::LogCapture log;
  EXPECT_FALSE(scene::BuildPanelsFrom(scene, "{ not json"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(scene.FindAllByName("MainCanvas").size(), 1u);
  EXPECT_EQ(scene.FindAllByName("TitlePanel").size(), 0u);
}

}  // namespace
