/*
 * Checks the gated, coloured debug prints, the registry of debug values, the stack capture and the
 * debug scene components. The print tests need no scene: a LogCapture made before the calls
 * collects the texts, which are compared whole and in order, so a print that should have stayed
 * silent fails the comparison. The registry and stack tests first add a DLog component, which
 * becomes DLog::Instance(), and then call Scene::Tick by hand, because clean-up and the end of a
 * capture happen as time passes.
 */
#include <gtest/gtest.h>

#include "diag/DLog.h"
#include "diag/DebugDisabler.h"
#include "diag/DebugSwitch.h"
#include "diag/DebugTool.h"
#include "diag/DevsManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// The component that RegisterAuto takes a name from. Its value starts with an empty name, so the
// name seen later can only come from the registration.
struct Owner : engine::Component {
  std::shared_ptr<DLogValue> value = std::make_shared<DLogValue>("", true);
};

TEST(DLogTest, PrintsAreGatedByTheValueAndCarryTheirTags) {
  engine::LogCapture log;
  DLogValue on("v", true), off("v", false);
  DLog::DPrint("a", "#123456", &on);
  DLog::DPrintRed("b", &on);
  DLog::DPrintGreenTyped("stageController", "c", &on);
  DLog::DPrintBlue("never", &off);
  // A null value counts as switched off.
  DLog::DPrint("never", "red", nullptr);
  // Nothing stands before the colon in the second text, ":d", as this hand-made value was not
  // registered for an owner.
  DLog::DPrintAuto("d", "yellow", &on);  // not automatic: warned first
  EXPECT_EQ(log.texts(), (std::vector<std::string>{
                             "<color=#123456>a</color>",
                             "<color=red>b</color>",
                             "<color=green>stageController:c</color>",
                             "<color=red>This component isn't auto</color>",
                             "<color=yellow>:d</color>",
                         }));
}

TEST(DLogTest, AutoColourTruncatesChannels) {
  engine::LogCapture log;
  // 0.999 * 255 = 254.7 becomes FE and 0.5 * 255 = 127.5 becomes 7F; rounding to nearest would
  // give FF and 80.
  DLog::DPrintAutoColor("x", engine::Color(0.999f, 0.5f, 0.2f));
  // The alpha of 0.1 leaves no trace: the tag has six digits, for red, green and blue.
  DLog::DPrintAutoColor("y", engine::Color(1, 0.5f, 0, 0.1f));
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"<color=#FE7F33>x</color>", "<color=#FF7F00>y</color>"}));
}

TEST(DLogTest, CheckInitializationOnlyWhenOn) {
  engine::LogCapture log;
  DLog::DCheckInitialization(true, "canvas", false);
  DLog::DCheckInitialization(false, "canvas", false);
  // With the last argument false neither outcome is logged, not even the failure.
  EXPECT_TRUE(log.lines().empty());
  DLog::DCheckInitialization(true, "canvas", true);
  DLog::DCheckInitialization(false, "panel", true);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"<color=grey>canvas initialization success</color>",
                                      "<color=red>panel initialization failed</color>"}));
}

TEST(DLogTest, RegistryKeepsOneEntryAndDropsDestroyedAutoValuesAtTheNextCleanUp) {
  engine::Scene scene;
  auto& dlog = scene.CreateObject("DLog").AddComponent<DLog>();
  ASSERT_EQ(DLog::Instance(), &dlog);
  auto plain = std::make_shared<DLogValue>("", false);
  DLogValue::Register(plain, "Collector");
  // Registering the same value again must not add a second entry.
  DLogValue::Register(plain, "Collector");
  EXPECT_EQ(plain->name, "Collector");
  ASSERT_EQ(dlog.m_scriptsToDebug->size(), 1u);

  auto& owner = scene.CreateObject("stage1_0").AddComponent<Owner>();
  DLogValue::RegisterAuto(owner.value, owner);
  EXPECT_EQ(owner.value->name, "Script:Owner, GameObject:stage1_0");
  EXPECT_EQ(owner.value->TypeName(), "Owner");
  EXPECT_TRUE(owner.value->IsAuto());
  EXPECT_EQ(dlog.m_scriptsToDebug->size(), 2u);

  scene.Tick(0.1);  // first clean-up comes at once and resets the timer to 1 s
  // Keeps the value alive after its owner, so the entry has to go because the owner was destroyed
  // and not because the value was.
  auto kept = owner.value;
  scene.Destroy(owner.gameObject());
  scene.Tick(0.3);
  EXPECT_EQ(dlog.m_scriptsToDebug->size(), 2u);  // the next clean-up is still ahead
  // With the 0.3 s above this makes 1.1 s since the first clean-up, just past the 1 s timer.
  for (int i = 0; i < 8; ++i) scene.Tick(0.1);
  EXPECT_EQ(dlog.m_scriptsToDebug->size(), 1u);
  // The plain value has no owner to lose, so it outlasts the clean-up and leaves only when
  // unregistered.
  DLogValue::Unregister(plain);
  EXPECT_TRUE(dlog.m_scriptsToDebug->empty());
}

TEST(DLogTest, WithoutADLogRegistrationDoesNothing) {
  engine::Scene scene;
  // No DLog exists in this scene, so both calls must cope with a null Instance().
  auto v = std::make_shared<DLogValue>("x", true);
  DLogValue::Register(v, "y");
  DLogValue::Unregister(v);
  EXPECT_EQ(DLog::Instance(), nullptr);
}

TEST(DLogTest, StackCaptureTakesTheLastPathPartAndClosesNextFrame) {
  engine::Scene scene;
  auto& dlog = scene.CreateObject("DLog").AddComponent<DLog>();
  DLog::DStack("ignored", "C:\\x\\A.cs");  // no capture open
  DLog::GenerateStackTrace();
  DLog::DStack("Bind", "C:\\game\\Scripts\\Collector.cs");
  // Only a backslash separates path parts here, so a path with forward slashes is kept whole.
  DLog::DStack("Plain", "no/backslash/here.cs");
  // An entry with an empty first argument is dropped, which is why two remain.
  DLog::DStack("", "C:\\skipped.cs");
  EXPECT_EQ(dlog.m_stackTrace,
            (std::vector<std::string>{"Collector.cs Bind", "no/backslash/here.cs Plain"}));
  EXPECT_EQ(DLog::Last(dlog.m_stackTrace), "no/backslash/here.cs Plain");
  // One tick is enough to close the capture; the late entry below no longer gets in.
  scene.Tick(0.016);
  EXPECT_FALSE(dlog.m_isGenerateStackActive);
  DLog::DStack("late", "x.cs");
  EXPECT_EQ(dlog.m_stackTrace.size(), 2u);
}

TEST(DLogTest, DebugSwitchAnnouncesInItsColourOnlyWhenOn) {
  engine::LogCapture log;
  DebugSwitch s;
  s.AnnounceDebug("GameController");
  EXPECT_TRUE(log.lines().empty());
  s.isDebug = true;
  s.debugColor = engine::Color(0, 1, 0);
  s.AnnounceDebug("GameController");
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"<color=#00FF00>GameController.DebugEnabled</color>"}));
}

TEST(DebugToolsTest, DisablerToolAndDevsManager) {
  engine::Scene scene;
  auto& a = scene.CreateObject("a");
  auto& b = scene.CreateObject("b");
  auto& dis = scene.CreateObject("dis").AddComponent<DebugDisabler>();
  dis.m_activePlayModeGOList = {&a, &b};
  dis.DisableAllObjects();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  dis.EnableAllObjects();
  EXPECT_TRUE(b.activeSelf());

  int loaded = -1;
  scene.RegisterScene(0, [&](engine::Scene&) { loaded = 0; });
  scene.RegisterScene(1, [&](engine::Scene& s) {
    loaded = 1;
    // The adapter exists only in scene 1, so finding it later also shows that this scene was
    // filled.
    s.CreateObject("adapter").AddComponent<DebugToolAdapter>();
  });
  auto& holder = scene.CreateObject("holder");
  // Made as a child on purpose: as part of "holder" it would be lost with it at the next load.
  auto& permanent = scene.CreateObject("PermanentGO", &holder);
  auto& tool = permanent.AddComponent<DebugTool>();
  EXPECT_EQ(DebugTool::Instance(), &tool);
  EXPECT_EQ(permanent.parent(), nullptr);  // detached to survive loads
  // A second tool gives way to the first by asking for the destruction of its own object, visible
  // before any tick.
  auto& second = scene.CreateObject("second");
  second.AddComponent<DebugTool>();
  EXPECT_TRUE(second.destroyRequested());

  scene.CreateObject("devs").AddComponent<DevsManager>();
  auto& devs2 = scene.CreateObject("devs2");
  devs2.AddComponent<DevsManager>();
  EXPECT_TRUE(devs2.destroyRequested());

  // Loading happens within the call: the result is checked without a tick in between.
  tool.LoadScene1();
  EXPECT_EQ(loaded, 1);
  scene.FindObjectOfType<DebugToolAdapter>()->LoadScene0();
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(scene.Find("PermanentGO"), nullptr);
  EXPECT_EQ(scene.Find("holder"), nullptr);
}

}  // namespace
