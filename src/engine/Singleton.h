#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {

// A found singleton: `Instance()` returns the registered component; when none is registered (or
// it was destroyed) it looks up the first T in the active scene, registers it and runs its
// `InitSingleton()`. Each T calls `RegisterAtCreation` from its Awake: the first one registers,
// any later one destroys its own object (with the log line when `announce` is set).
//
//   class HouseMoney : public Component, public FoundSingleton<HouseMoney> {
//     void Awake() override { RegisterAtCreation(*this, true); }
//     void InitSingleton();  // what registration runs on the instance
//   };
template <class T>
class FoundSingleton {
 public:
  static T* Instance() {
    if (!instance_) {
      Scene* scene = Scene::Active();
      if (T* found = scene ? scene->FindObjectOfType<T>() : nullptr) {
        instance_ = found;
        found->InitSingleton();
      }
    }
    return instance_.Get();
  }

 protected:
  static void RegisterAtCreation(T& self, bool announce) {
    if (!instance_) {
      Instance();
    } else if (instance_.Get() != &self) {
      if (announce)
        Log::Info("Destroying " + self.gameObject().name() + ", caused by one singleton instance");
      self.scene().Destroy(self.gameObject());
    }
  }

 private:
  static inline Ref<T> instance_;
};

// A registered singleton: the component stores itself on its first frame; `instance()` is none
// before that and after the component is destroyed.
template <class T>
class RegisteredSingleton {
 public:
  static T* instance() { return instance_.Get(); }

 protected:
  static void Register(T& self) { instance_ = &self; }

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
