/*
 * Implements the shared part of components: enabling, type names, and tasks and delayed calls,
 * which are passed to the scene's scheduler with this component as owner.
 */
#include "engine/Component.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::PauseLateUpdate(bool paused) {
  if (lateUpdatePaused_ == paused) return;
  lateUpdatePaused_ = paused;
  // The flag may be set before the component has a scene; then there is no list to refresh.
  if (scene_) scene_->RefreshLive(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Changed before the hooks run, so they see the new state and a repeated call with the same
  // value returns at once.
  enabled_ = enabled;
  scene_->RefreshLive(*this);
  // The scene is told even when no hook is due: before Awake, during destruction or on an inactive
  // object.
  if (!awoken_ || destroyRequested_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    OnEnable();
    scene_->QueueStart(*this);
  } else {
    OnDisable();
  }
}

std::string_view Component::TypeName() const {
  // Demangled once per object; the text lives as long as the component.
  if (typeName_.empty()) {
    // typeid gives the dynamic type. A first call from a constructor would cache the name of the
    // class still being built.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments are cut first, as they may contain "::" themselves:
    // "engine::Foo<game::Bar>" becomes "engine::Foo", then "Foo".
    size_t angle = full.find('<');
    std::string head = angle == std::string::npos ? full : full.substr(0, angle);
    size_t colon = head.rfind("::");
    typeName_ = colon == std::string::npos ? head : head.substr(colon + 2);
  }
  return typeName_;
}

TaskHandle Component::StartTask(Task task) { return scene_->tasks().Start(*this, std::move(task)); }

void Component::StopTask(TaskHandle handle) { scene_->tasks().Stop(handle); }

void Component::StopAllTasks() {
  // Loops over a copy, so that changes to tasks_ while a task is stopped cannot disturb the
  // iteration.
  auto copy = tasks_;
  for (TaskHandle h : copy) scene_->tasks().Stop(h);
}

bool Component::IsTaskRunning(TaskHandle handle) const { return scene_->tasks().IsAlive(handle); }

void Component::Invoke(float seconds, std::function<void()> fn) {
  scene_->tasks().Invoke(*this, seconds, std::move(fn));
}

void Component::CancelInvokes() { scene_->tasks().CancelInvokes(*this); }

bool Component::IsInvoking() const { return scene_->tasks().IsInvoking(*this); }

Random& Component::random() const { return scene_->random(); }

}  // namespace engine
