#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;

// The base of the widgets a player works (Button, Toggle, Slider, InputField): whether it takes
// input, and the pressed look. The input step calls SetPressed on touch down and up and the
// widget's action on release; the draw list tints targetGraphic with CurrentTint. No per-frame
// hooks.
class Selectable : public Component {
 public:
  enum class State { Normal, Pressed, Disabled };
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  ColorBlock colors;
  // The graphic tinted by the state; the Graphic on the same object when left empty at Awake.
  Ref<Graphic> targetGraphic;

  // Takes input now: interactable, active and enabled, and no fade group above turns it off.
  bool IsInteractable() const;
  // Pressing only sticks while the widget takes input.
  void SetPressed(bool pressed);
  bool pressed() const { return pressed_ && IsInteractable(); }
  State state() const;
  Color CurrentTint() const;

  void Awake() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
