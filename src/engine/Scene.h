#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/SortingLayers.h"
#include "engine/TaskScheduler.h"
#include "engine/Time.h"

namespace engine {

// A registered template: builds an object tree under `parent` and returns its root.
using TemplateFactory = std::function<GameObject&(Scene& scene, GameObject* parent)>;
// Builds the contents of one scene of the scene list.
using SceneBuilder = std::function<void(Scene& scene)>;

// Owns every GameObject of a running game and drives them, one Tick per frame.
//
// Frame order of Tick(dt), the one place it is defined:
//   1. time advances (frame time capped at 0.3333 s, then scaled);
//   2. pending Starts;
//   3. fixed steps of 0.02 s, as many as the accumulated game time holds: each runs every
//      FixedUpdate, then the tasks waiting for a fixed step;
//   4. input (the installed input stage delivers taps);
//   5. Update;
//   6. tasks waiting for the next frame, for game or real time or for a condition; delayed calls;
//   7. LateUpdate;
//   8. drawing (the installed draw stage reads the scene);
//   9. tasks waiting for the end of the frame;
//  10. deferred destroys, then a requested scene load.
class Scene {
 public:
  explicit Scene(uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene static accessors look objects up in: the most recently constructed live scene.
  static Scene* Active();

  // Objects. A new object is active and goes last under `parent` (or among the roots).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& CreateUIObject(std::string name, GameObject* parent = nullptr);  // RectTransform
  // Deferred to the end of the frame; the object still answers until then but runs no more hooks
  // or tasks. Destroying an object destroys its children.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps a root object (and its children) through LoadScene.
  void DontDestroyOnLoad(GameObject& object);

  // Builds objects in one batch: Awake runs for all of them, in creation order, when the outermost
  // batch closes, so that a template's components see each other fully built.
  class Batch {
   public:
    explicit Batch(Scene& scene);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Scene& scene_;
  };

  // Templates, by name.
  void RegisterTemplate(std::string name, TemplateFactory factory);
  bool HasTemplate(std::string_view name) const;
  // Builds the template under `parent` at a world position and z rotation; null (and a logged
  // error) for an unknown template.
  GameObject* Instantiate(std::string_view templateName, Vector3 position = {}, float rotationZ = 0,
                          GameObject* parent = nullptr);

  // The scene list. LoadScene destroys every object not kept by DontDestroyOnLoad and builds the
  // scene anew; called during a frame it happens at the end of that frame.
  void RegisterScene(int index, SceneBuilder builder);
  void LoadScene(int index);
  int sceneIndex() const { return sceneIndex_; }

  // Lookups. By name or path ("Canvas/Panel" names a Panel whose parent is Canvas; a leading "/"
  // anchors the path at a root); active objects only.
  GameObject* Find(std::string_view nameOrPath) const;
  // Every object with that name, inactive ones too (for collectors that see all loaded objects).
  std::vector<GameObject*> FindAllByName(std::string_view name) const;
  // By type: the first / every component of type T (subclasses included) in creation order. The
  // first lookup of a type builds an index of that type which the scene then keeps up to date, so
  // later lookups cost a walk of that type's components only.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The first of those on an active object for which `pred` holds, or null; no list is made.
  template <class T, class Pred>
  T* FindObjectOfTypeWhere(Pred pred) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const;

  // The frame.
  void Tick(double frameSeconds);
  void TickMicros(int64_t frameMicros, int64_t realMicros);
  bool inFrame() const { return inFrame_; }
  void SetInputStage(std::function<void(Scene&)> stage) { inputStage_ = std::move(stage); }
  void SetDrawStage(std::function<void(Scene&)> stage) { drawStage_ = std::move(stage); }

  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Random& random() { return random_; }
  TaskScheduler& tasks() { return scheduler_; }

  // Application notifications: to every awoken component, in creation order, and to listeners
  // outside the scene (the save store, for one).
  void NotifyPause(bool paused);
  // Quit: pause notifications, then quit notifications, then every object is destroyed.
  // Called during a frame, it happens at the end of that frame.
  void Quit();
  bool quitting() const { return quit_ || quitRequested_; }
  int AddPauseListener(std::function<void(bool)> fn);
  int AddQuitListener(std::function<void()> fn);
  void RemoveListener(int id);

  // Outside services the scene's components reach (the save store, haptics, clocks...). The scene
  // does not own them; whoever provides one keeps it alive for the scene's lifetime.
  template <class T>
  void Provide(T* service) {
    services_[typeid(T)] = service;
  }
  template <class T>
  T* Service() const {
    return static_cast<T*>(services_[typeid(T)]);  // null until provided
  }

  // The world's sorting layers, registered by the game; they outlive scene loads.
  SortingLayers& sortingLayers() { return sortingLayers_; }
  const SortingLayers& sortingLayers() const { return sortingLayers_; }

  // Every live component in creation order (for lookups and application notifications).
  const std::vector<Component*>& components() const { return components_; }
  HandleTable* handles() const { return handles_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class DeferredUpdate;

  void AddComponentToScene(Component& c, uint8_t hooks, const Component::FrameHooks& calls);
  GameObject& NewObject(std::string name, GameObject* parent);
  void Renamed(GameObject& object, const std::string& oldName);
  void Activated(GameObject& root);    // the subtree became active in the hierarchy
  void Deactivated(GameObject& root);  // the subtree became inactive in the hierarchy
  void AwakeComponent(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void RunFixedStep();
  // The components with one frame hook, in creation order (the destroyed ones until the next
  // compaction), and a bit per component: whether it takes part in the hook now (started, enabled,
  // not being destroyed, on an active object). The bits are set where those flags change, so a
  // pass touches only the components it calls however many sleep.
  // In the Update list the deferred components have a place but no live bit; their bit in
  // `deferred` says whether the scene is advancing them.
  struct HookList {
    std::vector<Component*> items;
    std::vector<void (*)(Component&)> calls;  // each item's own hook (null for a deferred one)
    std::vector<uint64_t> live;
    std::vector<uint64_t> deferred;
    uint32_t Add(Component* c, void (*call)(Component&));
    static void Set(std::vector<uint64_t>& bits, uint32_t at, bool on) {
      uint64_t bit = uint64_t{1} << (at & 63);
      bits[at >> 6] = on ? bits[at >> 6] | bit : bits[at >> 6] & ~bit;
    }
    void Set(uint32_t at, bool on) { Set(live, at, on); }
    static bool Test(const std::vector<uint64_t>& bits, uint32_t at) {
      return (bits[at >> 6] >> (at & 63)) & 1;
    }
  };
  // One frame hook, in the list's order, for the components whose bit is set when the pass
  // reaches them.
  void RunHook(HookList& list);
  void RunUpdatePass();
  // Deferred components: how many Update passes one at `at` in the Update list has taken part in
  // by now (the running pass counts once it has gone past it); bringing one up to date; starting
  // or stopping its advance; bringing all up to date so that the kept frame times can go.
  uint64_t PassesFor(uint32_t at) const {
    return inUpdatePass_ && at >= hookCursor_ ? updatePasses_ - 1 : updatePasses_;
  }
  void CatchUp(const DeferredUpdate& c);
  void SkipPending(DeferredUpdate& c);
  void SetAdvancing(DeferredUpdate& c, bool on);
  void CatchUpAll();
  // Brings a component's bits up to date; called right after any flag that decides them changes,
  // before a hook can run.
  void RefreshLive(Component& c);
  void RunDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void MarkDestroy(GameObject& object);
  // Sets the component's destroy flag and what is kept of it elsewhere (its hook bits, its
  // tasks' flag).
  void MarkDestroy(Component& c);
  void Compact();
  void BuildScene(int index);

  // The per-type indices behind FindObjectOfType. Whether a component belongs in an index depends
  // on its class only, so the scene asks once per class and index (see offers_).
  struct TypeIndexBase {
    virtual ~TypeIndexBase() = default;
    virtual bool Takes(Component* c) = 0;
    virtual void Add(Component* c) = 0;
    virtual void Compact() = 0;
  };
  template <class T>
  struct TypeIndex final : TypeIndexBase {
    std::vector<T*> items;
    // Per concrete class, whether it is a T: asked once, then looked up.
    std::unordered_map<const std::type_info*, bool> isT;
    bool Takes(Component* c) override {
      constexpr uint32_t bit = kind::BitOf<T>();
      if constexpr (bit != 0) {
        return (c->kinds() & bit) != 0;
      } else if constexpr (std::is_base_of_v<Component, T>) {
        auto [it, added] = isT.try_emplace(&typeid(*c), false);
        if (added) it->second = dynamic_cast<T*>(c) != nullptr;
        return it->second;
      } else {
        return dynamic_cast<T*>(c) != nullptr;
      }
    }
    void Add(Component* c) override {
      if constexpr (std::is_base_of_v<Component, T>)
        items.push_back(static_cast<T*>(c));
      else
        items.push_back(dynamic_cast<T*>(c));
    }
    void Compact() override {
      items.erase(std::remove_if(items.begin(), items.end(), [](T* t) { return t->destroyed_; }),
                  items.end());
    }
  };
  template <class T>
  const std::vector<T*>& IndexOf() const;
  void DestroyAll(bool keepPersistent);

  HandleTable* handles_;
  Time time_;
  Random random_;
  TaskScheduler scheduler_;
  int64_t fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
  uint64_t nextSerial_ = 1;
  // The objects of each name in creation order (the destroyed ones until the next compaction),
  // so that lookups by name look at those only.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
  const std::vector<GameObject*>* Named(std::string_view name) const;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;
  HookList updaters_, fixedUpdaters_, lateUpdaters_;
  size_t hookCursor_ = 0;  // the item a hook pass is calling
  // The game time of every Update pass since passDeltasBase_, for the deferred components.
  uint64_t updatePasses_ = 0;
  uint64_t passDeltasBase_ = 0;
  std::vector<float> passDeltas_;
  bool inUpdatePass_ = false;
  static constexpr size_t kPassDeltasKept = 4096;
  std::vector<Component*> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  // Destroyed components still in the lists, and how many there may be before a compaction.
  size_t deadComponents_ = 0;
  static constexpr size_t kCompactAfter = 256;

  int batchDepth_ = 0;
  std::vector<Component*> batchAwakes_;  // waiting for the outermost batch to close

  std::map<std::string, TemplateFactory, std::less<>> templates_;
  std::map<int, SceneBuilder> scenes_;
  int sceneIndex_ = -1;
  int requestedScene_ = -1;

  std::function<void(Scene&)> inputStage_, drawStage_;
  std::map<int, std::function<void(bool)>> pauseListeners_;
  std::map<int, std::function<void()>> quitListeners_;
  int nextListener_ = 1;

  // Slots per type, found by the address of the type's type_info before the tree ordered by type
  // names, whose comparisons are what a lookup spent its time on. A type seen under another
  // address is still found in the tree, and that address joins the list.
  template <class V>
  struct ByType {
    std::map<std::type_index, V> slots;
    std::vector<std::pair<const std::type_info*, V*>> seen;
    V& operator[](const std::type_info& type) {
      for (auto& [info, slot] : seen)
        if (info == &type) return *slot;
      V& slot = slots[std::type_index(type)];
      seen.emplace_back(&type, &slot);
      return slot;
    }
  };
  mutable ByType<void*> services_;
  SortingLayers sortingLayers_;
  mutable ByType<std::unique_ptr<TypeIndexBase>> typeIndices_;
  mutable std::vector<TypeIndexBase*> indexOrder_;  // the indices in the order they were made
  // Per component class, the indices its components go into, worked out against the first
  // `asked` of indexOrder_ (those made later are asked when the next one of the class comes).
  struct Offers {
    size_t asked = 0;
    std::vector<TypeIndexBase*> to;
  };
  std::unordered_map<const std::type_info*, Offers> offers_;

  bool inFrame_ = false;
  bool quit_ = false;
  bool quitRequested_ = false;
};

template <class T>
const std::vector<T*>& Scene::IndexOf() const {
  auto& slot = typeIndices_[typeid(T)];
  if (!slot) {
    auto index = std::make_unique<TypeIndex<T>>();
    for (Component* c : components_)
      if (!c->destroyed_ && index->Takes(c)) index->Add(c);
    indexOrder_.push_back(index.get());
    slot = std::move(index);
  }
  return static_cast<TypeIndex<T>&>(*slot).items;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (T* t : IndexOf<T>())
    if (!t->destroyRequested_ && (includeInactive || t->gameObject().activeInHierarchy())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (T* t : IndexOf<T>())
    if (!t->destroyRequested_ && (includeInactive || t->gameObject().activeInHierarchy()))
      out.push_back(t);
  return out;
}

template <class T, class Pred>
T* Scene::FindObjectOfTypeWhere(Pred pred) const {
  for (T* t : IndexOf<T>())
    if (!t->destroyRequested_ && t->gameObject().activeInHierarchy() && pred(*t)) return t;
  return nullptr;
}

}  // namespace engine
