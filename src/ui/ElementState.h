#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"

// The small steps the game's components take on the elements they were wired to: show or hide
// one, ask whether it is shown, make a button usable, set a label, give a button its one action.
// Each does nothing for a missing element (never wired, or destroyed since), and showing or hiding
// touches the object only when that changes it, so no enable or disable hooks run for nothing.
namespace element {

// An element's object: the object itself, or a component's object; null for a missing one.
inline engine::GameObject* ObjectOf(engine::GameObject* o) { return o; }
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return ref.Get();
  } else {
    T* c = ref.Get();
    return c ? &c->gameObject() : nullptr;
  }
}

inline void SetShown(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
  SetShown(ObjectOf(ref), shown);
}

// Shown by its own switch, whatever its parents show.
template <class T>
bool Shown(const engine::Ref<T>& ref) {
  engine::GameObject* o = ObjectOf(ref);
  return o && o->activeSelf();
}

inline void SetInteractable(const engine::Ref<engine::Button>& ref, bool value) {
  if (engine::Button* b = ref.Get()) b->interactable = value;
}

inline void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.Get(); t && t->text != text) t->text = text;
}

// The button's one action, in place of whatever it did before.
inline void Bind(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
inline void Bind(const engine::Ref<engine::Button>& ref, std::function<void()> action) {
  Bind(ref.Get(), std::move(action));
}

}  // namespace element
