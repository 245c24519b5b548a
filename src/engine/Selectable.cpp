/*
 * Works out a widget's state and tint on demand from one stored press flag and whether it takes
 * input at that moment.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && !destroyRequested() &&
         CanvasGroup::EffectOn(gameObject()).interactable;
}

// A press that arrives while input is refused also clears the flag.
void Selectable::SetPressed(bool pressed) { pressed_ = pressed && IsInteractable(); }

Selectable::State Selectable::state() const {
  // Tested first, so a held widget that stops taking input shows as disabled.
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

Color Selectable::CurrentTint() const {
  switch (state()) {
    case State::Pressed:
      return colors.pressed;
    case State::Disabled:
      return colors.disabled;
    case State::Normal:
      break;
  }
  return colors.normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

// Otherwise a widget disabled mid-press would look pressed when enabled again.
void Selectable::OnDisable() { pressed_ = false; }

}  // namespace engine
