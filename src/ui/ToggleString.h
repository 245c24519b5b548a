#pragma once

#include "engine/Event.h"
#include "engine/Toggle.h"
#include "ui/TypedReference.h"

// A named reference to an on/off switch, with its value and its change list.
class ToggleString : public TypedReference<engine::Toggle> {
 public:
  bool isOn() const { return Value && Value->isOn(); }
  void SetIsOn(bool on) {
    if (Value) Value->SetIsOn(on);
  }
  // The change list; the toggle must be bound.
  engine::Event<bool>& onValueChanged() const { return Value->onValueChanged; }
  std::string_view ToString() const override { return "ToggleString"; }
};
