#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {

class GameObject;
class Random;
class Scene;
class Transform;

// The base of every behaviour and widget. A component belongs to one GameObject, which owns it.
//
// When the hooks fire (all on the main thread, in component creation order within each step):
//   Awake            once, when the object is first active in the hierarchy: inside AddComponent or
//                    Instantiate for an active object, at activation for one built inactive. Inside
//                    Scene::Instantiate and scene building, after the whole object tree exists.
//   OnEnable         after Awake, and whenever the component becomes enabled and active again.
//   Start            once, at the start of the first frame after Awake, while enabled and active.
//   FixedUpdate      every fixed step (0.02 s of game time), before input and Update.
//   OnTap            when a tap hits this object (from the input step).
//   Update           every frame, after Start has run.
//   LateUpdate       every frame, after Update and the frame's tasks.
//   OnDisable        when disabled or deactivated, and before OnDestroy.
//   OnDestroy        at the end of the frame in which Destroy was called (only if Awake ran).
//   OnApplicationPause(bool), OnApplicationQuit   application notifications, to every component.
// Update, FixedUpdate and LateUpdate run only while the component is enabled and its object active
// in the hierarchy. Disabling a component stops its updates but not its tasks; deactivating its
// object (or destroying it) ends its tasks.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *ownTransform_; }
  Scene& scene() const { return *scene_; }
  const std::string& name() const;  // the object's name

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyRequested() const { return destroyRequested_; }
  // The engine widget kinds this component is (GameObject.h: ComponentKind), fixed when it is
  // added; lookups of those kinds test these bits instead of casting.
  uint32_t kinds() const { return kinds_; }

  // The class name without namespaces ("Button", "Camera").
  std::string_view TypeName() const;

  // Tasks owned by this component.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();
  bool IsTaskRunning(TaskHandle handle) const;
  size_t TaskCount() const { return tasks_.size(); }

  // Delayed calls: `fn` runs after `seconds` of game time, unless cancelled or the component is
  // destroyed first. Unlike tasks they survive deactivation.
  void Invoke(float seconds, std::function<void()> fn);
  void CancelInvokes();
  bool IsInvoking() const;

  const Time& time() const { return *clock_; }
  Random& random() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTap() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

 protected:
  Component();

  // Leaves this component's LateUpdate out of the frames until called again with false, keeping
  // its place in the order: for a component whose LateUpdate has nothing to do for a while. Taken
  // back during a frame's Updates or tasks, the LateUpdate runs in that frame.
  void PauseLateUpdate(bool paused);

 private:
  friend class GameObject;
  friend class Scene;
  friend class TaskScheduler;

  // kDeferred: a DeferredUpdate, which has a place in the Update list but catches up by itself.
  enum Hooks : uint8_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
    kStart = 8,
    kDeferred = 16
  };

  // The class's own frame hooks as plain functions (null where it keeps the empty default): the
  // hook lists call these, so that a call needs no load from the component or its vtable first.
  struct FrameHooks {
    void (*update)(Component&);
    void (*fixedUpdate)(Component&);
    void (*lateUpdate)(Component&);
  };

  // What the frame's loops read of every component comes first, beside the vtable pointer, so
  // that skipping or calling one touches one cache line of it.
  GameObject* gameObject_ = nullptr;
  uint8_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  bool lateUpdatePaused_ = false;
  uint32_t kinds_ = 0;
  uint32_t hookAt_[3] = {};  // where it is in the Update, FixedUpdate and LateUpdate lists
  Scene* scene_ = nullptr;
  const Time* clock_ = nullptr;        // the scene's, read by most hooks
  Transform* ownTransform_ = nullptr;  // the object's, which it never changes
  std::vector<TaskHandle> tasks_;
  mutable std::string typeName_;
};

}  // namespace engine
