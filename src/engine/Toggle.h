#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch. The input step calls Click on release; game code sets the value directly.
// The optional `graphic` (a check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Notifies the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Flips the value when the toggle takes input; returns whether it did.
  bool Click();

  void Awake() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine
