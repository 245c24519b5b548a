/*
 * Owns a game's objects and drives them frame by frame. New objects enter the owning list, the
 * name index and the tree, while components join hook lists whose bit words say which of them take
 * part. A tick advances the clocks, then runs starts, fixed steps, input, updates, late updates,
 * drawing and destroys, with the scheduler's waits in between. Destroying has stages: Destroy
 * marks and queues, RunDestroys calls the hooks and unlinks, and Compact frees the memory. Scene
 * loads and quits requested inside a frame wait for its end.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/DeferredUpdate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Live scenes, newest last. Static accessors of game singletons look objects up in the newest.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

// Empty parts are dropped, so "/A//B/" gives A and B. The parts are views into `path` and must not
// outlive its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

Scene::Scene(uint64_t seed) : handles_(HandleTable::Create()), random_(seed), scheduler_(time_) {
  LiveScenes().push_back(this);
}

Scene::~Scene() {
  // Objects go while the scene is still listed, so their OnDestroy hooks can still reach it
  // through Active when it is the newest. The handle table is released after they have
  // unregistered.
  DestroyAll(false);
  auto& live = LiveScenes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  handles_->Release();
}

Scene* Scene::Active() {
  auto& live = LiveScenes();
  return live.empty() ? nullptr : live.back();
}

// --- objects ---------------------------------------------------------------------------------

GameObject& Scene::NewObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& o = *owned;
  o.RegisterIn(handles_);
  o.serial_ = nextSerial_++;
  objects_.push_back(std::move(owned));
  // Serials only grow, so appending keeps each name list in creation order, which Renamed relies
  // on for its binary search.
  byName_[o.name_].push_back(&o);
  o.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(&o);
  if (parent) parent->MarkUiBoundsStale();  // a new child under a UI tree widens its bounds
  o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  // A child made under a dying parent is dying too. It needs no queue entry, because DestroyNow on
  // the ancestor collects it with the subtree.
  if (parent && parent->destroyRequested_) o.destroyRequested_ = true;
  return o;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  GameObject& o = NewObject(std::move(name), parent);
  o.transform_ = &o.AddComponent<Transform>();
  o.transform_->ownTransform_ = o.transform_;
  o.transform_->parent_ = parent ? parent->transform_ : nullptr;
  return o;
}

GameObject& Scene::CreateUIObject(std::string name, GameObject* parent) {
  GameObject& o = NewObject(std::move(name), parent);
  o.rectTransform_ = &o.AddComponent<RectTransform>();
  // The one component serves as both the plain and the rect transform of a UI object.
  o.transform_ = o.rectTransform_;
  o.transform_->ownTransform_ = o.transform_;
  o.transform_->parent_ = parent ? parent->transform_ : nullptr;
  o.isUi_ = true;
  return o;
}

// Called when name_ already holds the new name. The object goes back in by serial rather than at
// the end: serial 5 joining a list of 3 and 9 lands between them, so Find still prefers the oldest
// object.
void Scene::Renamed(GameObject& object, const std::string& oldName) {
  if (auto it = byName_.find(oldName); it != byName_.end()) {
    std::erase(it->second, &object);
    if (it->second.empty()) byName_.erase(it);
  }
  auto& list = byName_[object.name_];
  auto at =
      std::lower_bound(list.begin(), list.end(), object.serial_,
                       [](const GameObject* o, uint64_t serial) { return o->serial_ < serial; });
  list.insert(at, &object);
}

// The list can hold destroyed objects until Compact runs, so callers test destroyRequested_. The
// pointer is good only until the name index changes, since Renamed erases emptied lists.
const std::vector<GameObject*>* Scene::Named(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

size_t Scene::objectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                           [](auto& o) { return o && !o->destroyRequested_; }));
}

// Flags the whole subtree at once, so lookups stop returning its objects immediately, although the
// destroy hooks run later.
void Scene::MarkDestroy(GameObject& object) {
  object.destroyRequested_ = true;
  for (auto& c : object.components_) MarkDestroy(*c);
  for (GameObject* child : object.children_) MarkDestroy(*child);
}

void Scene::MarkDestroy(Component& c) {
  c.destroyRequested_ = true;
  // RefreshLive reads the flag set just above, so this takes the component out of the hook lists
  // at once, even in the middle of a pass.
  RefreshLive(c);
  for (TaskHandle h : c.tasks_) scheduler_.OwnerDying(h);
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  MarkDestroy(object);
  // Only the top of the subtree is queued; DestroyNow gathers the children itself.
  pendingDestroys_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  // An object needs its transform for as long as it exists: transform_ is followed without a null
  // test, for example in DestroyNow.
  if (&component == &component.gameObject().transform()) {
    Log::Error("Can't destroy the Transform of '" + component.name() +
               "'; destroy the object instead");
    return;
  }
  if (component.destroyRequested_) return;
  MarkDestroy(component);
  pendingComponentDestroys_.emplace_back(&component);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  // DestroyAll looks at the persistent flag on roots only, so it would have no effect on a child.
  if (object.parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.name() +
                 "' has a parent");
    return;
  }
  object.persistent_ = true;
}

// --- activation ------------------------------------------------------------------------------

void Scene::AddComponentToScene(Component& c, uint8_t hooks, const Component::FrameHooks& calls) {
  c.hooks_ = hooks;
  components_.push_back(&c);
  if (!indexOrder_.empty()) {
    // Remembers, per concrete type, which type indexes take it. `asked` counts the indexes already
    // consulted, so if three exist and two were asked, only the third is asked now; later
    // components of this type go straight to the indexes in `to`.
    Offers& offers = offers_[&typeid(c)];
    for (; offers.asked < indexOrder_.size(); ++offers.asked)
      if (indexOrder_[offers.asked]->Takes(&c)) offers.to.push_back(indexOrder_[offers.asked]);
    for (TypeIndexBase* index : offers.to) index->Add(&c);
  }
  // Not started yet, so it takes part in no hook.
  if (hooks & (Component::kUpdate | Component::kDeferred))
    c.hookAt_[0] = updaters_.Add(&c, calls.update);
  if (hooks & Component::kFixedUpdate) c.hookAt_[1] = fixedUpdaters_.Add(&c, calls.fixedUpdate);
  if (hooks & Component::kLateUpdate) c.hookAt_[2] = lateUpdaters_.Add(&c, calls.lateUpdate);
  // A component on an inactive object stays unawoken until Activated reaches it.
  if (!c.gameObject_->activeInHierarchy_ || c.destroyRequested_) return;
  if (batchDepth_ > 0)
    batchAwakes_.push_back(&c);
  else
    AwakeComponent(c);
}

void Scene::AwakeComponent(Component& c) {
  // Set before the hook, so that an activation from inside Awake does not awake the component a
  // second time. The state is tested again afterwards because Awake may disable, deactivate or
  // destroy it.
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.destroyRequested_) c.OnEnable();
  QueueStart(c);
}

void Scene::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_ || !c.awoken_) return;
  // The frame hooks count as well as Start, because RefreshLive keeps a component out of them
  // until started_ is set, which for these happens in RunStarts.
  if (!(c.hooks_ & (Component::kStart | Component::kUpdate | Component::kFixedUpdate |
                    Component::kLateUpdate | Component::kDeferred))) {
    c.started_ = true;  // nothing would run before or after it: no need to queue
    return;
  }
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

// Expects activeInHierarchy_ to be up to date already. Components never awoken are awoken or added
// to the open batch; the others get OnEnable if they are enabled.
void Scene::Activated(GameObject& root) {
  if (!root.activeInHierarchy_) return;
  // Index loops: hooks may add components and children.
  for (size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    // An earlier hook may have switched the object off again, in which case the rest of its
    // components and all its children are left alone.
    if (!root.activeInHierarchy_) return;
    if (c.destroyRequested_) continue;
    if (!c.awoken_) {
      if (batchDepth_ == 0)
        AwakeComponent(c);
      else
        batchAwakes_.push_back(&c);
    } else if (c.enabled_) {
      c.OnEnable();
      QueueStart(c);
    }
  }
  for (size_t i = 0; i < root.children_.size(); ++i) {
    GameObject* child = root.children_[i];
    // A child that is switched off itself keeps its whole subtree inactive, whatever its parent
    // does.
    if (child->activeSelf_) Activated(*child);
  }
}

void Scene::Deactivated(GameObject& root) {
  for (size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    if (c.awoken_ && c.enabled_ && !c.destroyed_) c.OnDisable();
    // Tasks stop for disabled components as well, although those get no OnDisable.
    c.StopAllTasks();
  }
  for (size_t i = 0; i < root.children_.size(); ++i) {
    GameObject* child = root.children_[i];
    if (child->activeSelf_) Deactivated(*child);
  }
}

// Batches nest by count, and only the closing of the outermost one runs the awakes gathered so
// far.
Scene::Batch::Batch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }

Scene::Batch::~Batch() {
  if (--scene_.batchDepth_ != 0) return;
  // Awakes that add components awake those at once: the batch is closed.
  auto list = std::move(scene_.batchAwakes_);
  scene_.batchAwakes_.clear();
  // A component can be listed twice, after being deactivated and activated within the batch; the
  // awoken_ test lets only the first entry through. One that is inactive by now waits for
  // Activated.
  for (Component* c : list)
    if (!c->awoken_ && !c->destroyRequested_ && c->gameObject_->activeInHierarchy_)
      scene_.AwakeComponent(*c);
}

// --- templates and scenes --------------------------------------------------------------------

void Scene::RegisterTemplate(std::string name, TemplateFactory factory) {
  templates_[std::move(name)] = std::move(factory);
}

bool Scene::HasTemplate(std::string_view name) const {
  return templates_.find(name) != templates_.end();
}

GameObject* Scene::Instantiate(std::string_view templateName, Vector3 position, float rotationZ,
                               GameObject* parent) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    Log::Error("Instantiate: no template named '" + std::string(templateName) + "'");
    return nullptr;
  }
  // Holds back the awakes until this function returns, or an outer batch closes, so Awake already
  // sees the parent, position and rotation set below.
  Batch batch(*this);
  GameObject& o = it->second(*this, parent);
  if (o.parent() != parent) o.SetParent(parent, false);
  o.transform().SetPosition(position);
  o.transform().SetRotationZ(rotationZ);
  return &o;
}

void Scene::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void Scene::LoadScene(int index) {
  // Checked before the request is stored, so the caller hears of a bad index at once and
  // BuildScene can use scenes_[index] without creating an empty entry.
  if (scenes_.find(index) == scenes_.end()) {
    Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded");
    return;
  }
  if (inFrame_) {
    // A single slot: when several loads are asked for within one frame, the last one wins.
    requestedScene_ = index;
    return;
  }
  BuildScene(index);
}

void Scene::BuildScene(int index) {
  DestroyAll(true);
  sceneIndex_ = index;
  // Opened after the old objects are gone. Awakes run when the builder has finished, so each can
  // find the other objects of the scene.
  Batch batch(*this);
  scenes_[index](*this);
}

// --- lookups ---------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view nameOrPath) const {
  bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  auto parts = SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  const std::vector<GameObject*>* named = Named(parts.back());
  if (!named) return nullptr;
  for (GameObject* o : *named) {
    if (o->destroyRequested_ || !o->activeInHierarchy_) continue;
    const GameObject* at = o;
    bool match = true;
    for (size_t k = parts.size() - 1; k-- > 0;) {
      at = at->parent_;
      if (!at || at->name_ != parts[k]) {
        match = false;
        break;
      }
    }
    if (match && anchored && at->parent_) match = false;
    if (match) return o;
  }
  return nullptr;
}

// Unlike Find, this includes inactive objects and takes the name literally, slashes and all.
std::vector<GameObject*> Scene::FindAllByName(std::string_view name) const {
  std::vector<GameObject*> out;
  if (const std::vector<GameObject*>* named = Named(name))
    for (GameObject* o : *named)
      if (!o->destroyRequested_) out.push_back(o);
  return out;
}

// --- the frame -------------------------------------------------------------------------------

void Scene::Tick(double frameSeconds) {
  // Rounds to whole microseconds, so 0.0166667 becomes 16667. Negative and NaN values fail the
  // comparison and count as zero.
  int64_t micros = frameSeconds > 0 ? std::llround(frameSeconds * 1e6) : 0;
  TickMicros(micros, micros);
}

void Scene::TickMicros(int64_t frameMicros, int64_t realMicros) {
  // A tick from inside a hook is ignored, since it would re-enter lists that are being walked.
  if (inFrame_ || quit_) return;
  inFrame_ = true;

  FrameAdvance a = AdvanceFrame(fixedAccumulator_, frameMicros, time_.timeScale);
  fixedAccumulator_ = a.accumulatorMicros;
  time_.frameCount += 1;
  time_.deltaMicros = a.gameDeltaMicros;
  time_.timeMicros += a.gameDeltaMicros;
  time_.realtimeMicros += realMicros > 0 ? realMicros : 0;
  time_.deltaTime = static_cast<float>(static_cast<double>(a.gameDeltaMicros) / 1e6);
  time_.unscaledDeltaTime = static_cast<float>(static_cast<double>(a.unscaledDeltaMicros) / 1e6);
  time_.unscaledTime += time_.unscaledDeltaTime;
  // Derived from the integer total each frame instead of adding up floats, so rounding errors do
  // not pile up in long runs.
  time_.time = static_cast<float>(static_cast<double>(time_.timeMicros) / 1e6);
  time_.realtimeSinceStartup = static_cast<float>(static_cast<double>(time_.realtimeMicros) / 1e6);

  // Runs ahead of the fixed steps, so a component created since the last frame takes part in this
  // frame's steps and updates.
  RunStarts();
  for (int i = 0; i < a.fixedSteps; ++i) RunFixedStep();

  if (inputStage_) inputStage_(*this);

  RunUpdatePass();
  scheduler_.RunFrameWaits();
  RunHook(lateUpdaters_);
  if (drawStage_) drawStage_(*this);
  scheduler_.RunEndOfFrameWaits();
  RunDestroys();

  // Cleared before the requests below are served; Quit would otherwise just note itself as
  // requested again. A quit goes first and drops any scene load.
  inFrame_ = false;
  if (quitRequested_) {
    Quit();
    return;
  }
  if (requestedScene_ >= 0) {
    int index = requestedScene_;
    requestedScene_ = -1;
    BuildScene(index);
  }
}

uint32_t Scene::HookList::Add(Component* c, void (*call)(Component&)) {
  auto at = static_cast<uint32_t>(items.size());
  items.push_back(c);
  calls.push_back(call);
  // One word holds the bits of 64 entries, so entry 64 opens the second word. Bits begin at zero,
  // which keeps a new component out of the hook until RefreshLive switches it on.
  if ((at & 63) == 0) {
    live.push_back(0);
    deferred.push_back(0);
  }
  return at;
}

// Works out anew whether a component takes part in its hooks. The passes look only at the bits
// written here, so a change to one of the flags below has no effect on them until this runs.
void Scene::RefreshLive(Component& c) {
  if (!(c.hooks_ & (Component::kUpdate | Component::kFixedUpdate | Component::kLateUpdate |
                    Component::kDeferred)))
    return;
  bool on = c.started_ && c.enabled_ && !c.destroyRequested_ && c.gameObject_->activeInHierarchy_;
  if (c.hooks_ & Component::kDeferred) SetAdvancing(static_cast<DeferredUpdate&>(c), on);
  if (c.hooks_ & Component::kUpdate) updaters_.Set(c.hookAt_[0], on);
  if (c.hooks_ & Component::kFixedUpdate) fixedUpdaters_.Set(c.hookAt_[1], on);
  if (c.hooks_ & Component::kLateUpdate)
    lateUpdaters_.Set(c.hookAt_[2], on && !c.lateUpdatePaused_);
}

void Scene::RunHook(HookList& list) {
  // Components added during the pass wait for the next frame, as they always did. The bits are
  // read afresh at every step: a hook may switch later components on or off.
  const size_t n = list.items.size();
  for (size_t word = 0, words = (n + 63) >> 6; word < words; ++word) {
    uint64_t passed = 0;  // the bits of this word up to the last one called
    for (;;) {
      uint64_t bits = list.live[word] & ~passed;
      if (bits == 0) break;
      auto bit = static_cast<unsigned>(std::countr_zero(bits));
      size_t at = (word << 6) + bit;
      // Such a bit belongs to a component added during this pass that shares the last word with
      // older ones.
      if (at >= n) return;
      // After bit 5 this is 63, covering bits 0 to 5. A component switched on behind the current
      // one therefore waits for the next pass, while one further ahead still runs in this one.
      passed = (uint64_t{2} << bit) - 1;  // bit 63 gives all ones
      hookCursor_ = at;
      list.calls[at](*list.items[at]);
    }
  }
}

void Scene::RunUpdatePass() {
  // Bounds the stored deltas. It must precede the increment: with 300 passes done the base becomes
  // 300, and the delta of pass 301 lands at index 0.
  if (passDeltas_.size() >= kPassDeltasKept) CatchUpAll();
  ++updatePasses_;
  passDeltas_.push_back(time_.deltaTime);
  hookCursor_ = 0;
  inUpdatePass_ = true;
  RunHook(updaters_);
  inUpdatePass_ = false;
}

// Hands a deferred component the deltas of the passes it has not seen, in a single Advance call.
// With base 300, framesSeen_ 305 and upTo 308, it gets the three deltas at indexes 5 to 7.
void Scene::CatchUp(const DeferredUpdate& c) {
  uint32_t at = c.hookAt_[0];
  if (!HookList::Test(updaters_.deferred, at)) return;  // not advancing: up to date
  uint64_t upTo = PassesFor(at);
  if (c.framesSeen_ >= upTo) return;
  uint64_t from = c.framesSeen_;
  // Written before Advance, so a nested CatchUp for the same component finds nothing left to do
  // and does not deliver the deltas twice.
  c.framesSeen_ = upTo;
  c.Advance(passDeltas_.data() + (from - passDeltasBase_), static_cast<size_t>(upTo - from));
}

// Counts the outstanding passes as seen without calling Advance, so their time is dropped for this
// component.
void Scene::SkipPending(DeferredUpdate& c) {
  if (HookList::Test(updaters_.deferred, c.hookAt_[0])) c.framesSeen_ = PassesFor(c.hookAt_[0]);
}

void Scene::SetAdvancing(DeferredUpdate& c, bool on) {
  uint32_t at = c.hookAt_[0];
  bool was = HookList::Test(updaters_.deferred, at);
  if (was == on) return;
  if (was)
    CatchUp(c);  // the passes it took part in
  else
    c.framesSeen_ = PassesFor(at);
  HookList::Set(updaters_.deferred, at, on);
}

void Scene::CatchUpAll() {
  const auto& bits = updaters_.deferred;
  for (size_t word = 0; word < bits.size(); ++word)
    for (uint64_t b = bits[word]; b != 0; b &= b - 1) {
      size_t at = (word << 6) + static_cast<size_t>(std::countr_zero(b));
      CatchUp(static_cast<const DeferredUpdate&>(*updaters_.items[at]));
    }
  // With every advancing component up to date, no one needs the old deltas, and the base moves to
  // the current pass count.
  passDeltas_.clear();
  passDeltasBase_ = updatePasses_;
}

void Scene::RunStarts() {
  // Starts may create objects; those start in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    // Cleared even when the start is skipped below; QueueStart would otherwise refuse to queue the
    // component again.
    c->startQueued_ = false;
    if (c->started_ || c->destroyRequested_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_)
      continue;  // queued again when enabled or activated
    // The component joins its frame hooks before Start runs, so if Start disables or destroys it,
    // that later change is the one that stands.
    c->started_ = true;
    RefreshLive(*c);
    c->Start();
  }
  pendingStarts_.clear();
}

void Scene::RunFixedStep() {
  time_.inFixedStep = true;
  time_.fixedTimeMicros += Time::kFixedStepMicros;
  // Code running in a fixed step reads deltaTime and time as it does elsewhere, so both hold the
  // fixed clock's values for the step and get the frame's values back afterwards.
  float frameDelta = time_.deltaTime, frameTime = time_.time;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.time = static_cast<float>(static_cast<double>(time_.fixedTimeMicros) / 1e6);
  RunHook(fixedUpdaters_);
  scheduler_.RunFixedStepWaits();
  time_.deltaTime = frameDelta;
  time_.time = frameTime;
  time_.inFixedStep = false;
}

// --- destruction -----------------------------------------------------------------------------

void Scene::DestroyComponentNow(Component& c) {
  GameObject& o = *c.gameObject_;
  if (c.awoken_ && !c.destroyed_) {
    if (c.enabled_ && o.activeInHierarchy_) c.OnDisable();
    c.OnDestroy();
  }
  c.destroyed_ = true;
  c.StopAllTasks();
  c.CancelInvokes();
  c.Unregister();
  ++deadComponents_;
}

void Scene::DestroyNow(GameObject& object) {
  // Hooks first, for the whole subtree, while everything still answers.
  std::vector<GameObject*> subtree{&object};
  // The list grows while it is walked, which puts parents ahead of their children.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Repeated here because a destroy hook may have added a component after the subtree was
      // marked.
      MarkDestroy(c);
      if (!c.destroyed_) DestroyComponentNow(c);
    }
  }
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), &object), list.end());
  if (object.parent_) object.parent_->MarkUiBoundsStale();
  object.parent_ = nullptr;
  object.transform_->parent_ = nullptr;
  // Waits until all hooks of the subtree have run, so they can still reach one another through
  // handles. Afterwards the handle's generation is zero, by which Compact knows the object is
  // dead.
  for (GameObject* o : subtree) o->Unregister();
}

void Scene::RunDestroys() {
  // The queue is moved out first, so hooks that destroy more fill a fresh one instead of changing
  // the list being walked.
  auto components = std::move(pendingComponentDestroys_);
  pendingComponentDestroys_.clear();
  for (auto& r : components)
    if (Component* c = r.Get()) DestroyComponentNow(*c);
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    auto objects = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& r : objects)
      if (GameObject* o = r.Get()) DestroyNow(*o);
    auto more = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& r : more)
      if (Component* c = r.Get()) DestroyComponentNow(*c);
  }
  // The dead stay in the lists (every walk skips them) until they are a good part of them: the
  // lists are then rebuilt in one pass, so a destroy costs little however many objects live.
  if (deadComponents_ >= kCompactAfter && deadComponents_ * 4 >= components_.size()) Compact();
}

// Removes the dead from the lists and frees them. RunDestroys calls it once kCompactAfter
// components are dead and they make up a quarter of the list, such as 100 of 400; DestroyAll calls
// it regardless.
void Scene::Compact() {
  CatchUpAll();  // the Update list's places change
  deadComponents_ = 0;
  auto dead = [](Component* c) { return c == nullptr || c->destroyed_; };
  for (auto* list : {&components_, &pendingStarts_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  int slot = 0;
  for (HookList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) {
    auto& items = list->items;
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
      if (!dead(items[i])) {
        items[kept] = items[i];
        list->calls[kept++] = list->calls[i];
      }
    items.resize(kept);
    list->calls.resize(kept);
    // Places have shifted, so the old bits mean nothing. They start at zero and the RefreshLive
    // loop below sets them again, once hookAt_ holds the new places.
    list->live.assign((items.size() + 63) / 64, 0);
    list->deferred.assign(list->live.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) items[i]->hookAt_[slot] = static_cast<uint32_t>(i);
    ++slot;
  }
  for (Component* c : components_) RefreshLive(*c);
  for (auto& [type, index] : typeIndices_.slots)
    if (index) index->Compact();
  // Destroyed objects leave the name lists before they go.
  for (auto it = byName_.begin(); it != byName_.end();) {
    std::erase_if(it->second, [](const GameObject* o) { return o->handle().generation == 0; });
    it = it->second.empty() ? byName_.erase(it) : std::next(it);
  }
  // Components destroyed on their own leave their object's list; whole objects go at once.
  for (auto& o : objects_) {
    if (!o) continue;
    if (o->handle().generation == 0) {
      // Frees the object with its components. This is possible only now that the component lists,
      // hook lists, type indexes and name lists have let go of them.
      o.reset();
      continue;
    }
    auto& cs = o->components_;
    size_t before = cs.size();
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }), cs.end());
    if (cs.size() != before) {
      // Built up again from the survivors, because a removed component's bits may also belong to
      // another one that stays.
      o->kinds_ = 0;
      for (auto& c : cs) o->kinds_ |= c->kinds_;
    }
  }
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Scene::DestroyAll(bool keepPersistent) {
  pendingDestroys_.clear();
  pendingComponentDestroys_.clear();
  // A copy, since DestroyNow erases each root from roots_.
  auto roots = roots_;
  for (GameObject* r : roots) {
    if (keepPersistent && r->persistent_) continue;
    MarkDestroy(*r);
    DestroyNow(*r);
  }
  // OnDestroy hooks may have asked for more.
  while (!pendingDestroys_.empty()) {
    auto objects = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& r : objects)
      if (GameObject* o = r.Get()) DestroyNow(*o);
  }
  Compact();
}

// --- application notifications ---------------------------------------------------------------

void Scene::NotifyPause(bool paused) {
  // An index loop, because a hook may add components and so reallocate the list.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
  }
  // A copy lets a listener add or remove listeners while it runs; one removed during the round is
  // still called in it.
  auto listeners = pauseListeners_;
  for (auto& [id, fn] : listeners) fn(paused);
}

void Scene::Quit() {
  if (quit_) return;
  if (inFrame_) {
    quitRequested_ = true;
    return;
  }
  NotifyPause(true);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
  }
  auto listeners = quitListeners_;
  for (auto& [id, fn] : listeners) fn();
  // Set before the objects go, so a Quit from an OnDestroy hook returns at once. Later ticks do
  // nothing.
  quit_ = true;
  DestroyAll(false);
}

int Scene::AddPauseListener(std::function<void(bool)> fn) {
  // Both kinds of listener draw from one counter, so an id is unique across the two maps and
  // RemoveListener can erase it from both without knowing its kind.
  int id = nextListener_++;
  pauseListeners_[id] = std::move(fn);
  return id;
}

int Scene::AddQuitListener(std::function<void()> fn) {
  int id = nextListener_++;
  quitListeners_[id] = std::move(fn);
  return id;
}

void Scene::RemoveListener(int id) {
  pauseListeners_.erase(id);
  quitListeners_.erase(id);
}

}  // namespace engine
