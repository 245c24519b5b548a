#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes every hook it receives into a journal, tagged with its object's name.
class Recorder : public Component {
 public:
  explicit Recorder(Journal* j) : j_(j) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void Note(const std::string& what) { j_->push_back(name() + "." + what); }
  std::function<void()> onUpdate;

 private:
  Journal* j_;
};

Task FrameTasks(Recorder& r) {
  for (int i = 0; i < 2; ++i) {
    co_await NextFrame();
    r.Note("task.NextFrame");
  }
}
Task FixedTask(Recorder& r) {
  co_await FixedStep();
  r.Note("task.FixedStep");
}
Task EndTask(Recorder& r) {
  co_await EndOfFrame();
  r.Note("task.EndOfFrame");
}

TEST(SceneTest, FrameOrderWithinOneTick) {
  Journal j;
  Scene scene;
  scene.SetInputStage([&](Scene&) { j.push_back("input"); });
  scene.SetDrawStage([&](Scene&) { j.push_back("draw"); });
  auto& r = scene.CreateObject("a").AddComponent<Recorder>(&j);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  j.clear();

  scene.Tick(0.02);  // one fixed step
  EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "input", "a.Update", "a.LateUpdate", "draw"}));

  auto& doomed = scene.CreateObject("b").AddComponent<Recorder>(&j);
  scene.Tick(0.0);  // b starts; no fixed step
  r.StartTask(FrameTasks(r));
  r.StartTask(FixedTask(r));
  r.StartTask(EndTask(r));
  doomed.onUpdate = [&] { scene.Destroy(doomed.gameObject()); };
  j.clear();
  scene.Tick(0.02);
  EXPECT_EQ(j, (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.task.FixedStep", "input", "a.Update",
                        "b.Update", "a.task.NextFrame", "a.LateUpdate", "draw", "a.task.EndOfFrame",
                        "b.OnDisable", "b.OnDestroy"}));
}

TEST(SceneTest, StartRunsBeforeFirstUpdateForSceneAndInstantiatedObjects) {
  Journal j;
  Scene scene;
  scene.RegisterTemplate("spawned", [&](Scene& s, GameObject* parent) -> GameObject& {
    auto& o = s.CreateObject("b", parent);
    o.AddComponent<Recorder>(&j);
    return o;
  });
  auto& a = scene.CreateObject("a").AddComponent<Recorder>(&j);
  bool spawned = false;
  a.onUpdate = [&] {
    if (!spawned) {
      spawned = true;
      scene.Instantiate("spawned", {1, 2, 0});
      j.push_back("after Instantiate");
    }
  };
  scene.Tick(0.01);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                        "after Instantiate", "a.LateUpdate"}));
  j.clear();
  scene.Tick(0.01);
  EXPECT_EQ(j, (Journal{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                        "a.LateUpdate", "b.LateUpdate"}));
  EXPECT_EQ(scene.Find("b")->transform().position(), (Vector3{1, 2, 0}));
}

TEST(SceneTest, InactiveObjectAwakesAtActivationAndStartsOnlyWhileEnabled) {
  Journal j;
  Scene scene;
  auto& parent = scene.CreateObject("p");
  parent.SetActive(false);
  auto& child = scene.CreateObject("c", &parent);
  auto& rec = child.AddComponent<Recorder>(&j);
  rec.SetEnabled(false);
  scene.Tick(0.005);
  EXPECT_TRUE(j.empty());
  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake"}));  // disabled: no OnEnable, no Start
  scene.Tick(0.005);
  EXPECT_EQ(j.size(), 1u);
  rec.SetEnabled(true);
  scene.Tick(0.005);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST(SceneTest, InstantiateAwakesAfterTheWholeTemplateIsBuilt) {
  Scene scene;
  std::vector<std::string> seen;
  struct Peer : Component {
    std::vector<std::string>* seen = nullptr;
    void Awake() override {
      seen->push_back(name() + (gameObject().parent() ? " has parent" : " is root") +
                      ", children " + std::to_string(gameObject().root().childCount()));
    }
  };
  scene.RegisterTemplate("pair", [&](Scene& s, GameObject* parent) -> GameObject& {
    auto& root = s.CreateObject("root", parent);
    root.AddComponent<Peer>().seen = &seen;
    auto& leaf = s.CreateObject("leaf", &root);
    leaf.AddComponent<Peer>().seen = &seen;
    return root;
  });
  EXPECT_EQ(scene.Instantiate("nope"), nullptr);
  scene.Instantiate("pair");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"root is root, children 1", "leaf has parent, children 1"}));
}

TEST(SceneTest, DestroyIsDeferredAndRefsReadNoneAfterwards) {
  Journal j;
  Scene scene;
  auto& parent = scene.CreateObject("p");
  auto& child = scene.CreateObject("c", &parent);
  auto& rec = child.AddComponent<Recorder>(&j);
  Ref<GameObject> parentRef = &parent, childRef = &child;
  Ref<Recorder> recRef = &rec;
  Ref<Component> asBase = recRef;
  scene.Tick(0.016);

  scene.Destroy(parent);
  EXPECT_TRUE(parentRef);  // still answers during the frame
  EXPECT_EQ(childRef->name(), "c");
  EXPECT_EQ(scene.Find("c"), nullptr);  // but lookups no longer find it
  j.clear();
  scene.Tick(0.016);
  EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnDestroy"}));  // no more Update once destroyed
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(recRef.Get(), nullptr);
  EXPECT_TRUE(asBase == nullptr);
  EXPECT_EQ(scene.objectCount(), 0u);

  // A new object reusing the slot is not the old one.
  auto& fresh = scene.CreateObject("fresh");
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(Ref<GameObject>(&fresh)->name(), "fresh");
}

TEST(SceneTest, DestroyingAComponentLeavesItsObject) {
  Journal j;
  Scene scene;
  auto& o = scene.CreateObject("o");
  auto& rec = o.AddComponent<Recorder>(&j);
  scene.Destroy(rec);
  scene.Destroy(o.transform());  // refused, logged
  scene.Tick(0.016);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(o.GetComponent<Transform>(), nullptr);
  EXPECT_EQ(scene.Find("o"), &o);
}

// Taken of a component that has already left the table (a later component's OnDestroy looking at
// an earlier one of the same object), a Ref holds the empty handle: it names no object, not
// whatever lives in the table's first slot.
TEST(SceneTest, ARefTakenOfAComponentAlreadyGoneReadsNone) {
  struct Witness : Component {
    Component* earlier = nullptr;
    Object** seen = nullptr;
    void OnDestroy() override { *seen = Ref<Component>(earlier).Get(); }
  };
  Journal j;
  Scene scene;
  auto& first = scene.CreateObject("first");  // the table's first slot, alive throughout
  ASSERT_EQ(first.handle().index, 0u);
  auto& o = scene.CreateObject("o");
  auto& gone = o.AddComponent<Recorder>(&j);
  auto& witness = o.AddComponent<Witness>();
  Object* seen = &first;
  witness.earlier = &gone;
  witness.seen = &seen;
  scene.Tick(0.016);
  scene.Destroy(o);
  scene.Tick(0.016);
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(Ref<GameObject>(&first).Get(), &first);
}

TEST(SceneTest, RefOutlivesItsScene) {
  Ref<GameObject> kept;
  {
    Scene scene;
    kept = &scene.CreateObject("x");
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
}

TEST(SceneTest, LoadSceneKeepsPersistentObjectsAndBuildsAnew) {
  Journal j;
  Scene scene;
  int builds = 0;
  scene.RegisterScene(0, [&](Scene& s) {
    ++builds;
    s.CreateObject("level").AddComponent<Recorder>(&j);
  });
  scene.RegisterScene(1, [&](Scene& s) { s.CreateObject("other"); });
  scene.LoadScene(0);
  auto& keep = scene.CreateObject("keep");
  scene.DontDestroyOnLoad(keep);
  auto& child = scene.CreateObject("child", &keep);
  scene.DontDestroyOnLoad(child);  // not a root: warned, no effect of its own
  scene.Tick(0.016);

  j.clear();
  scene.LoadScene(1);
  EXPECT_EQ(j, (Journal{"level.OnDisable", "level.OnDestroy"}));
  EXPECT_EQ(scene.Find("level"), nullptr);
  EXPECT_NE(scene.Find("keep/child"), nullptr);
  EXPECT_NE(scene.Find("other"), nullptr);
  EXPECT_EQ(scene.sceneIndex(), 1);

  // Asked for during a frame, the load happens at its end.
  auto& trigger = scene.CreateObject("trigger").AddComponent<Recorder>(&j);
  trigger.onUpdate = [&] { scene.LoadScene(0); };
  scene.Tick(0.016);
  scene.Tick(0.016);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(scene.Find("level"), nullptr);
  EXPECT_EQ(scene.Find("other"), nullptr);
  scene.LoadScene(7);  // unknown: logged, nothing changes
  EXPECT_NE(scene.Find("level"), nullptr);
}

TEST(SceneTest, HierarchyLookupsAndSiblingOrder) {
  Scene scene;
  auto& canvas = scene.CreateObject("Canvas");
  auto& panel = scene.CreateObject("Panel", &canvas);
  auto& a = scene.CreateObject("A", &panel);
  auto& b = scene.CreateObject("B", &panel);
  auto& c = scene.CreateObject("C", &panel);
  auto& hidden = scene.CreateObject("Hidden", &panel);
  hidden.SetActive(false);

  EXPECT_EQ(scene.Find("Panel/B"), &b);
  EXPECT_EQ(scene.Find("/Canvas/Panel/B"), &b);
  EXPECT_EQ(scene.Find("/Panel/B"), nullptr);  // anchored at a root
  EXPECT_EQ(scene.Find("Canvas/B"), nullptr);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);              // inactive objects are not found by name
  EXPECT_EQ(canvas.FindChild("Panel/Hidden"), &hidden);  // but are by a parent
  EXPECT_EQ(canvas.FindInChildren("Hidden"), &hidden);   // at any depth
  EXPECT_EQ(canvas.FindInChildren("Canvas"), &canvas);   // the object itself first
  EXPECT_EQ(panel.FindInChildren("Canvas"), nullptr);    // never above
  auto& inner = scene.CreateObject("B", &a);
  EXPECT_EQ(panel.FindInChildren("B"), &inner);  // depth first: A's subtree before its sibling B
  scene.Destroy(inner);
  EXPECT_EQ(panel.FindInChildren("B"), &b);  // one being destroyed is gone already
  EXPECT_EQ(scene.FindAllByName("Hidden").size(), 1u);
  EXPECT_EQ(b.Path(), "Canvas/Panel/B");

  c.SetSiblingIndex(0);
  EXPECT_EQ(panel.GetChild(0), &c);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  a.SetSiblingIndex(99);
  EXPECT_EQ(panel.GetChild(3), &a);
  b.SetAsFirstSibling();
  EXPECT_EQ(panel.GetChild(0), &b);

  LogCapture log;
  canvas.SetParent(&a);  // a cycle: refused
  EXPECT_EQ(canvas.parent(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("own ancestor"));
}

TEST(SceneTest, ComponentLookupsSkipInactiveUnlessAsked) {
  struct Marker : Component {
    int id = 0;
  };
  Scene scene;
  auto& root = scene.CreateObject("root");
  auto& off = scene.CreateObject("off", &root);
  off.AddComponent<Marker>().id = 1;
  off.SetActive(false);
  auto& on = scene.CreateObject("on", &root);
  on.AddComponent<Marker>().id = 2;
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 2);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->id, 1);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(true)->id, 1);  // first in creation order
  EXPECT_EQ(on.GetComponentInParent<Transform>(), &on.transform());
  EXPECT_EQ(on.GetComponent<Marker>()->TypeName(), "Marker");
}

TEST(SceneTest, SetParentKeepsWorldOrLocalPosition) {
  Scene scene;
  auto& base = scene.CreateObject("base");
  base.transform().SetLocalPosition({10, 0, 0});
  base.transform().SetLocalScale({2, 2, 1});
  base.transform().SetLocalRotationZ(90);
  auto& item = scene.CreateObject("item");
  item.transform().SetLocalPosition({10, 4, 0});

  item.SetParent(&base, true);
  Vector3 world = item.transform().position();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 4, 1e-5);
  EXPECT_NEAR(item.transform().localPosition().x, 2, 1e-5);  // 4 up = 2 along the rotated x
  EXPECT_NEAR(item.transform().localPosition().y, 0, 1e-5);
  EXPECT_NEAR(item.transform().lossyScale().x, 1, 1e-6);

  auto& other = scene.CreateObject("other");
  other.transform().SetLocalPosition({1, 1, 0});
  item.SetParent(&other, false);
  EXPECT_NEAR(item.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(item.transform().position().y, 1, 1e-5);
}

TEST(SceneTest, ApplicationPauseAndQuitReachEveryComponentThenDestroy) {
  Journal j;
  Scene scene;
  scene.CreateObject("a").AddComponent<Recorder>(&j);
  auto& parked = scene.CreateObject("parked");
  parked.SetActive(false);
  scene.CreateObject("off", &parked).AddComponent<Recorder>(&j);  // never awoken: gets nothing
  std::vector<std::string> outside;
  scene.AddPauseListener([&](bool p) { outside.push_back(p ? "pause" : "resume"); });
  scene.AddQuitListener([&] { outside.push_back("quit"); });
  j.clear();
  scene.NotifyPause(true);
  scene.NotifyPause(false);
  scene.Quit();
  EXPECT_EQ(j, (Journal{"a.Pause", "a.Resume", "a.Pause", "a.Quit", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(outside, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
  EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace

// Destroyed objects stay in the scene's lists until they are a good part of them; until then no
// walk, lookup or hook sees them, and then they are freed.
TEST(SceneTest, DestroyedObjectsAreFreedInBatchesAndNeverSeen) {
  struct Counted : Component {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() override { --*alive; }
    void Update() override { ++updates; }
    int updates = 0;
  };
  Scene scene;
  int alive = 0;
  auto& keep = scene.CreateObject("keep");
  auto& kept = keep.AddComponent<Counted>(&alive);
  for (int round = 0; round < 40; ++round) {
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 50; ++i) {
      auto& o = scene.CreateObject("visitor");
      o.AddComponent<Counted>(&alive);
      made.emplace_back(&o);
    }
    scene.Tick(0.016);
    for (auto& r : made) scene.Destroy(*r);
    scene.Tick(0.016);
    for (auto& r : made) EXPECT_FALSE(r);
    EXPECT_TRUE(scene.FindAllByName("visitor").empty());
    EXPECT_EQ(scene.Find("visitor"), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Counted>().size(), 1u);
    EXPECT_EQ(scene.objectCount(), 1u);
  }
  // Two thousand made and destroyed: what is still held waits for the next batch, no more.
  EXPECT_LT(alive, 1 + 1000);
  EXPECT_EQ(kept.updates, 80);
}

// Lookups by name follow renames and keep creation order among objects of one name.
TEST(SceneTest, LookupsByNameFollowRenames) {
  Scene scene;
  auto& a = scene.CreateObject("a");
  auto& b = scene.CreateObject("b");
  auto& c = scene.CreateObject("a");
  EXPECT_EQ(scene.Find("a"), &a);
  a.SetName("z");
  EXPECT_EQ(scene.Find("a"), &c);
  b.SetName("a");  // older than c: found first now
  EXPECT_EQ(scene.FindAllByName("a"), (std::vector<GameObject*>{&b, &c}));
  EXPECT_EQ(scene.Find("z"), &a);
  scene.Destroy(b);
  EXPECT_EQ(scene.Find("a"), &c);
}

// A frame's hooks visit only the components that took part last frame while nothing changed; a
// change made by a hook during the pass must still reach the later components of that pass, as a
// walk of the whole list would.
// A Recorder that can leave its LateUpdate out.
class PausingRecorder : public Recorder {
 public:
  using Component::PauseLateUpdate;
  using Recorder::Recorder;
};

TEST(SceneTest, APausedLateUpdateIsLeftOutAndTakenBackInItsPlaceTheSameFrame) {
  Journal j;
  Scene scene;
  auto& a = scene.CreateObject("a").AddComponent<Recorder>(&j);
  auto& b = scene.CreateObject("b").AddComponent<PausingRecorder>(&j);
  scene.CreateObject("c").AddComponent<Recorder>(&j);
  b.PauseLateUpdate(true);  // before its start, as a constructor would
  scene.Tick(0.0);          // no fixed step
  j.clear();
  scene.Tick(0.0);
  EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
  // Disabling and enabling again keeps the pause; its other hooks run on.
  b.SetEnabled(false);
  b.SetEnabled(true);
  j.clear();
  scene.Tick(0.0);
  EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
  // Taken back during the Updates: it runs in that frame, in its place.
  a.onUpdate = [&] { b.PauseLateUpdate(false); };
  j.clear();
  scene.Tick(0.0);
  EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                        "c.LateUpdate"}));
}

TEST(SceneTest, HooksSeeChangesMadeBeforeAndDuringTheirPass) {
  Journal j;
  Scene scene;
  auto& a = scene.CreateObject("a").AddComponent<Recorder>(&j);
  auto& b = scene.CreateObject("b").AddComponent<Recorder>(&j);
  auto& c = scene.CreateObject("c").AddComponent<Recorder>(&j);
  auto updates = [&] {
    j.clear();
    scene.Tick(0.0);
    Journal u;
    for (const std::string& line : j)
      if (line.ends_with(".Update")) u.push_back(line);
    return u;
  };
  EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update", "c.Update"}));
  c.gameObject().SetActive(false);
  EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update"}));
  EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update"}));  // quiet frames
  a.onUpdate = [&] { c.gameObject().SetActive(true); };
  EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update", "c.Update"}));
  a.onUpdate = [&] { b.SetEnabled(false); };
  EXPECT_EQ(updates(), (Journal{"a.Update", "c.Update"}));
  a.onUpdate = nullptr;
  EXPECT_EQ(updates(), (Journal{"a.Update", "c.Update"}));
  b.SetEnabled(true);
  b.onUpdate = [&] { scene.Destroy(c.gameObject()); };
  EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update"}));
  EXPECT_EQ(updates(), (Journal{"a.Update", "b.Update"}));
}

namespace {
// Counts its updates; `onUpdate` runs once, inside the next one.
struct Counter : Component {
  void Update() override {
    ++updates;
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  int updates = 0;
  std::function<void()> onUpdate;
};
}  // namespace

// A hook that switches another component on or off during the pass: one after it takes part in
// the same pass, one before it from the next; across the edges of the 64-component words too.
TEST(SceneTest, ComponentsSwitchedDuringAPassTakePartFromTheRightPass) {
  struct Case {
    int caller, target;
    bool enable;
    int thisPass;  // the target's updates in the pass where the caller switches it
  };
  const Case cases[] = {{62, 63, true, 1},   {63, 64, true, 1},  {63, 127, true, 1},
                        {0, 129, true, 1},   {63, 64, false, 0}, {62, 63, false, 0},
                        {10, 5, true, 0},    {64, 63, true, 0},  {127, 0, true, 0},
                        {100, 128, false, 0}};
  for (const Case& k : cases) {
    Scene scene;
    std::vector<Counter*> all;
    for (int i = 0; i < 130; ++i) all.push_back(&scene.CreateObject("o").AddComponent<Counter>());
    scene.Tick(0.016);  // all started
    Counter& target = *all[static_cast<size_t>(k.target)];
    target.SetEnabled(!k.enable);
    all[static_cast<size_t>(k.caller)]->onUpdate = [&] { target.SetEnabled(k.enable); };
    std::vector<int> before;
    for (Counter* c : all) before.push_back(c->updates);
    scene.Tick(0.016);
    for (size_t i = 0; i < all.size(); ++i)
      ASSERT_EQ(all[i]->updates - before[i], all[i] == &target ? k.thisPass : 1)
          << "caller " << k.caller << " target " << k.target << " at " << i;
    int seen = target.updates;
    scene.Tick(0.016);
    EXPECT_EQ(target.updates - seen, k.enable ? 1 : 0) << "caller " << k.caller;
  }
}

// Components added by a hook during the pass, at the end of a word or in a new one, wait for the
// next frame; a destroyed later one is passed over at once.
TEST(SceneTest, ComponentsAddedOrDestroyedDuringAPassFollowItsOrder) {
  for (int count : {63, 64, 127}) {
    Scene scene;
    std::vector<Counter*> all;
    for (int i = 0; i < count; ++i) all.push_back(&scene.CreateObject("o").AddComponent<Counter>());
    scene.Tick(0.016);
    std::vector<Counter*> added;
    all.front()->onUpdate = [&] {
      for (int i = 0; i < 3; ++i) added.push_back(&scene.CreateObject("n").AddComponent<Counter>());
      scene.Destroy(all.back()->gameObject());
    };
    scene.Tick(0.016);
    for (Counter* c : added) EXPECT_EQ(c->updates, 0) << count;
    EXPECT_EQ(all.back()->updates, 1) << count;  // destroyed before its turn
    EXPECT_EQ(all[all.size() - 2]->updates, 2) << count;
    scene.Tick(0.016);
    for (Counter* c : added) EXPECT_EQ(c->updates, 1) << count;
  }
}

// Which components a frame's Update reaches is kept as one bit per component, set where the flags
// change; whatever mix of activation, reparenting, enabling, destroying and compaction happens
// between frames, the pass must reach exactly the components that are active and enabled.
TEST(SceneTest, UpdatesReachExactlyTheLiveComponentsThroughChurn) {
  struct Counter : Component {
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    int updates = 0, lates = 0;
  };
  Scene scene;
  std::vector<Ref<Counter>> all;
  auto make = [&](GameObject* parent) {
    all.emplace_back(&scene.CreateObject("o", parent).AddComponent<Counter>());
  };
  for (int i = 0; i < 150; ++i)
    make(i % 3 == 0 || all.empty() ? nullptr : &all.back()->gameObject());
  uint32_t seed = 12345;
  auto pick = [&](size_t n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<size_t>(seed >> 8) % n;
  };
  for (int frame = 0; frame < 400; ++frame) {
    for (int op = 0; op < 4; ++op) {
      Counter* c = all[pick(all.size())].Get();
      if (!c) continue;
      GameObject& o = c->gameObject();
      switch (pick(6)) {
        case 0:
          o.SetActive(!o.activeSelf());
          break;
        case 1:
          c->SetEnabled(!c->enabled());
          break;
        case 2:
          scene.Destroy(o);
          break;
        case 3: {
          Counter* p = all[pick(all.size())].Get();
          bool fits = p && !p->destroyRequested() && !p->gameObject().IsChildOf(o);
          o.SetParent(fits ? &p->gameObject() : nullptr, false);
          break;
        }
        default:
          make(pick(2) ? &o : nullptr);
          break;
      }
    }
    struct Expected {
      Ref<Counter> c;
      int updates;
      bool live;
    };
    std::vector<Expected> expected;
    for (auto& r : all)
      if (Counter* c = r.Get())
        expected.push_back({c, c->updates, c->isActiveAndEnabled() && !c->destroyRequested()});
    scene.Tick(0.016);
    for (const Expected& e : expected) {
      Counter* c = e.c.Get();
      if (!c) continue;  // destroyed at the end of the frame, so it was not live
      ASSERT_EQ(c->updates - e.updates, e.live ? 1 : 0) << "frame " << frame;
      ASSERT_EQ(c->lates, c->updates) << "frame " << frame;
    }
  }
}

// The hook lists call each component's own override, also one inherited from a component class
// in between, and keep calling the right one for each after the dead have been compacted away.
TEST(SceneTest, HooksReachEachClassesOwnOverrideThroughCompaction) {
  struct Base : Component {
    void Update() override { journal->push_back(name() + ".Base"); }
    Journal* journal = nullptr;
  };
  struct Inherits : Base {};
  struct Overrides : Base {
    void Update() override { journal->push_back(name() + ".Overrides"); }
    void FixedUpdate() override { journal->push_back(name() + ".Fixed"); }
  };
  struct LateOnly : Component {
    void LateUpdate() override { journal->push_back(name() + ".Late"); }
    Journal* journal = nullptr;
  };
  Journal j;
  Scene scene;
  std::vector<GameObject*> doomed;
  for (int i = 0; i < 400; ++i) {
    GameObject& o = scene.CreateObject(std::to_string(i));
    switch (i % 4) {
      case 0:
        o.AddComponent<Base>().journal = &j;
        break;
      case 1:
        o.AddComponent<Inherits>().journal = &j;
        break;
      case 2:
        o.AddComponent<Overrides>().journal = &j;
        break;
      default:
        o.AddComponent<LateOnly>().journal = &j;
        break;
    }
    if (i % 3 != 0) doomed.push_back(&o);
  }
  scene.Tick(0.0);
  for (GameObject* o : doomed) scene.Destroy(*o);
  scene.Tick(0.0);  // enough dead to compact the lists
  j.clear();
  scene.Tick(0.02);
  Journal fixed, updates, lates;
  for (int i = 0; i < 400; i += 3) {
    std::string n = std::to_string(i);
    if (i % 4 == 2) fixed.push_back(n + ".Fixed");
    if (i % 4 == 0 || i % 4 == 1) updates.push_back(n + ".Base");
    if (i % 4 == 2) updates.push_back(n + ".Overrides");
    if (i % 4 == 3) lates.push_back(n + ".Late");
  }
  Journal expected = fixed;
  expected.insert(expected.end(), updates.begin(), updates.end());
  expected.insert(expected.end(), lates.begin(), lates.end());
  EXPECT_EQ(j, expected);
}

// Which indices a component goes into is worked out once per class: an index made after a class
// was first seen still gets that class's later components, and subclasses go into their bases'
// indices, in creation order.
TEST(SceneTest, LookupsByTypeFollowEachClassThroughIndicesMadeAtAnyTime) {
  struct Animal : Component {};
  struct Dog : Animal {};
  struct Cat : Animal {};
  Scene scene;
  auto& d1 = scene.CreateObject("o").AddComponent<Dog>();
  EXPECT_EQ(scene.FindObjectsOfType<Dog>(), (std::vector<Dog*>{&d1}));
  auto& d2 = scene.CreateObject("o").AddComponent<Dog>();  // Dog's indices: Dog
  auto& a1 = scene.CreateObject("o").AddComponent<Animal>();
  EXPECT_EQ(scene.FindObjectsOfType<Animal>(), (std::vector<Animal*>{&d1, &d2, &a1}));
  auto& d3 = scene.CreateObject("o").AddComponent<Dog>();  // now Dog and Animal
  auto& c1 = scene.CreateObject("o").AddComponent<Cat>();
  auto& a2 = scene.CreateObject("o").AddComponent<Animal>();
  EXPECT_EQ(scene.FindObjectsOfType<Dog>(), (std::vector<Dog*>{&d1, &d2, &d3}));
  EXPECT_EQ(scene.FindObjectsOfType<Animal>(),
            (std::vector<Animal*>{&d1, &d2, &a1, &d3, &c1, &a2}));
  EXPECT_EQ(scene.FindObjectsOfType<Cat>(), (std::vector<Cat*>{&c1}));
  EXPECT_EQ(scene.FindObjectOfType<Transform>(), &d1.transform());
}

// Lookups by type keep a slot per type once asked: what is provided or added later is found in
// it, for every type apart.
TEST(SceneTest, LookupsByTypeSeeWhatIsProvidedOrAddedAfterTheFirstAsk) {
  struct Clock {};
  struct Store {};
  Scene scene;
  EXPECT_EQ(scene.Service<Clock>(), nullptr);
  Clock clock, other;
  Store store;
  scene.Provide(&clock);
  EXPECT_EQ(scene.Service<Clock>(), &clock);
  EXPECT_EQ(scene.Service<Store>(), nullptr);
  scene.Provide(&store);
  scene.Provide(&other);
  EXPECT_EQ(scene.Service<Clock>(), &other);
  EXPECT_EQ(scene.Service<Store>(), &store);

  EXPECT_EQ(scene.FindObjectOfType<Camera>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Canvas>(), nullptr);
  auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  EXPECT_EQ(scene.FindObjectOfType<Camera>(), &camera);
  EXPECT_EQ(scene.FindObjectOfType<Canvas>(), nullptr);
}
