#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {

// A found singleton: `Instance()` returns the registered component; when none is registered (or
// it was destroyed) it looks the instance up in the active scene, registers it and runs its
// `InitSingleton()`. A T that keeps one instance calls `RegisterAtCreation` from its Awake: the
// first one registers, any later one destroys its own object (with the log line when `announce` is
// set); a T that only wants to be found calls `Instance()` there instead.
//
// T may declare either hook to replace the default (they are looked up on T, so T's own win):
//   static T* FindSingleton(Scene& scene);  // which object is the instance; default: the first
//                                           // active T of the scene
//   void InitSingleton();                   // run on the instance when it registers; default:
//                                           // nothing
//
//   class HouseMoney : public Component, public FoundSingleton<HouseMoney> {
//     void Awake() override { RegisterAtCreation(*this, true); }
//     void InitSingleton();  // what registration runs on the instance
//   };
template <class T>
class FoundSingleton {
 public:
  static T* Instance() {
    if (!instance_) Find();
    return instance_.Get();
  }

 protected:
  // Looks the instance up again, even when one is registered; what it finds becomes the instance
  // and is initialised. Finding nothing keeps the registered instance. Returns what it found.
  static T* Find() {
    Scene* scene = Scene::Active();
    T* found = scene ? T::FindSingleton(*scene) : nullptr;
    if (found) {
      instance_ = found;
      found->InitSingleton();
    }
    return found;
  }

  static void RegisterAtCreation(T& self, bool announce) {
    if (!instance_) {
      Instance();
    } else if (instance_.Get() != &self) {
      if (announce)
        Log::Info("Destroying " + self.gameObject().name() + ", caused by one singleton instance");
      self.scene().Destroy(self.gameObject());
    }
  }

  static T* FindSingleton(Scene& scene) { return scene.FindObjectOfType<T>(); }
  void InitSingleton() {}

 private:
  static inline Ref<T> instance_;
};

// A registered singleton: the component stores itself with `Register` (on its first frame, or at
// its creation, as the class says); `instance()` is none before that and after the component is
// destroyed or has deregistered.
template <class T>
class RegisteredSingleton {
 public:
  static T* instance() { return instance_.Get(); }

 protected:
  static void Register(T& self) { instance_ = &self; }
  // Clears the instance if it is `self` (an instance that goes before its object does).
  static void Deregister(const T& self) {
    if (instance_.Get() == &self) instance_.Reset();
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
