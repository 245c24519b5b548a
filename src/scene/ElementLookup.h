#pragma once

#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}

namespace scene {

// The builders' lookups of the elements they wire into the game's components. Each logs
// "Cant init <name>" when what it looks for is missing, so that an element renamed in a table
// shows in the log instead of leaving a component silently unwired.

// The panel root of that name under the canvas "MainCanvas", or null.
engine::GameObject* Panel(engine::Scene& scene, std::string_view name);

// The object of that name in `under`'s subtree (`under` itself included), or null; also null
// below a missing panel.
engine::GameObject* Object(engine::GameObject* under, std::string_view name);

// The component T of the object of that name in `under`'s subtree, or null. The log names
// `label` where one is given (the field the element fills), else the element.
template <class T>
T* Element(engine::GameObject* under, std::string_view name, std::string_view label = {}) {
  engine::GameObject* o = under ? under->FindInChildren(name) : nullptr;
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (!c) engine::Log::Info("Cant init " + std::string(label.empty() ? name : label));
  return c;
}

// A button's click calls `action` on the component while both exist.
template <class T, class Fn>
void OnClick(engine::Button* button, T& owner, Fn action) {
  if (!button) return;
  engine::Ref<T> self(&owner);
  button->onClick.AddListener([self, action] {
    if (T* o = self.Get()) action(*o);
  });
}

}  // namespace scene
