/*
 * Checks how CollectorScript finds scene objects by name, by component type and by ancestor, and
 * how it fills typed references from those searches. Panels builds two branches under one canvas
 * with the same button name in both, then adds the collector last. Lookups answer from a list
 * taken at initialisation, so objects made later stay unknown until Init or Reinitialize runs
 * again. Log messages about skipped or failed bindings depend on the collector's debug switch.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/CollectorScript.h"
#include "ui/HideFlags.h"

namespace {

// Two panels that both hold a "CloseButton", as the catalogue's scene does.
struct Panels {
  // Members are built in declared order, and the tests rely on it: the upgrade panel's button
  // exists before the level-up one, which makes it the first of its name, and the collector comes
  // after the objects it has to list.
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateUIObject("MainCanvas");
  engine::GameObject& upgrade = scene.CreateUIObject("UpgradePanel", &canvas);
  engine::Button& upgradeClose = AddButton("CloseButton", upgrade);
  engine::GameObject& levelUp = scene.CreateUIObject("LevelUpPanel", &canvas);
  engine::GameObject& card = scene.CreateUIObject("LevelUpBG", &levelUp);
  engine::Button& levelUpClose = AddButton("CloseButton", card);
  CollectorScript& collector =
      scene.CreateObject("CollectorScript").AddComponent<CollectorScript>();

  engine::Button& AddButton(const char* name, engine::GameObject& parent) {
    engine::GameObject& o = scene.CreateUIObject(name, &parent);
    o.AddComponent<engine::Image>();
    return o.AddComponent<engine::Button>();
  }
};

TEST(CollectorScriptTest, TheTableHoldsTheFirstOfEachNameAndTheListReachesTheRest) {
  Panels p;
  ASSERT_EQ(CollectorScript::Instance(), &p.collector);
  EXPECT_EQ(p.collector.GetSceneObject("CloseButton"), &p.upgradeClose.gameObject());
  EXPECT_EQ(p.collector.GetSceneObject<engine::Button>("CloseButton"), &p.upgradeClose);
  EXPECT_EQ(p.collector.GetSceneObjects("CloseButton").size(), 2u);
  EXPECT_EQ(p.collector.GetSceneObjects<engine::Button>().size(), 2u);
  EXPECT_EQ(p.collector.GetSceneObject<engine::Button>(), &p.upgradeClose);
  EXPECT_EQ(p.collector.GetSceneObject("CloseButton", "MainCanvas", "LevelUpBG"),
            &p.levelUpClose.gameObject());
  EXPECT_EQ(p.collector.GetSceneObjectsNameContain("Panel").size(), 2u);
  // Both names match in part. LevelUpBG and LevelUpPanel are both ancestors that fit "LevelUp",
  // yet their button is counted once.
  EXPECT_EQ(p.collector.FindAllWhereAnyParentIs("Close", "LevelUp").size(), 1u);
  EXPECT_EQ(p.collector.FindAllWhereAnyParentIs("Close", "").size(), 2u);

  engine::Ref<engine::Button> close;
  // LevelUpPanel is the button's grandparent, with LevelUpBG between them, so the search has to
  // look beyond the direct parent.
  p.collector.InitPropertyWhereAnyParentIs(close, "CloseButton", "LevelUpPanel");
  EXPECT_EQ(close.Get(), &p.levelUpClose);
  engine::Ref<engine::GameObject> object;
  p.collector.InitPropertyWhereAnyParentIs(object, "CloseButton", "UpgradePanel");
  EXPECT_EQ(object.Get(), &p.upgradeClose.gameObject());
  engine::Ref<engine::Button> byRoot;
  p.collector.InitPropertyWhereRootParentIs(byRoot, "CloseButton", "MainCanvas", "LevelUpBG");
  EXPECT_EQ(byRoot.Get(), &p.levelUpClose);
  // Exact, case-sensitive names.
  engine::Ref<engine::Button> wrongCase;
  p.collector.InitPropertyWhereAnyParentIs(wrongCase, "closeButton", "LevelUpPanel");
  EXPECT_FALSE(wrongCase);
}

TEST(CollectorScriptTest, BoundPropertiesStayAndMissesAreReportedWhileDebugIsOn) {
  Panels p;
  p.collector.m_debug->debug = true;
  engine::LogCapture log;
  // Holds the level-up button on purpose: a lookup of "CloseButton" by name alone gives the
  // upgrade panel's, so a rebind would show.
  engine::Ref<engine::Button> close = &p.levelUpClose;
  p.collector.InitProperty(close, "CloseButton");
  EXPECT_EQ(close.Get(), &p.levelUpClose);
  EXPECT_TRUE(log.Contains("<color=red>Already initialized property didnt inited</color>"));

  engine::Ref<engine::GameObject> object = &p.card;
  // Drops the message of the button form, which would otherwise hide whether the object form logs
  // anything.
  log.Clear();
  p.collector.InitProperty(object, "CloseButton");  // the object form leaves it quietly
  EXPECT_EQ(object.Get(), &p.card);
  EXPECT_TRUE(log.lines().empty());

  engine::Ref<engine::Image> missing;
  p.collector.InitProperty(missing, "NoSuchThing");
  EXPECT_FALSE(missing);
  EXPECT_TRUE(log.Contains(
      "<color=red>Probably you must Re-initialize Collector through context menu</color>"));

  // A property holding only a position node is rebound by the ancestor form.
  engine::Ref<engine::Component> script = &p.levelUpClose.transform();
  p.collector.InitPropertyWhereAnyParentIs(script, "CloseButton", "LevelUpPanel");
  // The reference ends on the Image, which AddButton adds before the Button, and no longer on the
  // transform it held.
  EXPECT_EQ(script.Get(), p.levelUpClose.gameObject().GetComponent<engine::Image>());

  p.collector.m_debug->debug = false;
  log.Clear();
  p.collector.InitProperty(missing, "NoSuchThing");
  EXPECT_TRUE(log.lines().empty());
}

TEST(CollectorScriptTest, ListsWhatExistedAtInitialisationMinusHiddenObjects) {
  Panels p;
  p.card.SetActive(false);  // inactive objects are listed
  engine::GameObject& hidden = p.scene.CreateObject("Secret");
  hidden.AddComponent<HideFlags>();
  // Secret was created after the collector, so without a new listing it would be missing for that
  // reason alone, as Late is below, and the check would prove nothing about HideFlags.
  CollectorScript::Init();
  EXPECT_EQ(p.collector.GetSceneObject("LevelUpBG"), &p.card);
  EXPECT_EQ(p.collector.GetSceneObject("Secret"), nullptr);
  EXPECT_TRUE(p.collector.GetSceneObjectsNameContain("Secret").empty());

  engine::GameObject& late = p.scene.CreateObject("Late");
  EXPECT_EQ(p.collector.GetSceneObject("Late"), nullptr);
  p.collector.Reinitialize();
  EXPECT_EQ(p.collector.GetSceneObject("Late"), &late);

  p.scene.Destroy(p.upgrade);
  p.scene.Tick(1.0 / 60);
  EXPECT_EQ(p.collector.GetSceneObject("CloseButton"), nullptr);  // the table's first is gone
  EXPECT_EQ(p.collector.GetSceneObjects("CloseButton").size(), 1u);
  // Unlike the lookup by name, which gives null once its first object is gone, the lookup by type
  // goes on to the next living button.
  EXPECT_EQ(p.collector.GetSceneObject<engine::Button>(), &p.levelUpClose);
}

}  // namespace
