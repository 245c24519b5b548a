#pragma once

#include "engine/Event.h"
#include "engine/Slider.h"
#include "ui/TypedReference.h"

// A named reference to a slider, with its value and its change list.
class SliderString : public TypedReference<engine::Slider> {
 public:
  // The change list; the slider must be bound.
  engine::Event<float>& onValueChanged() const { return Value->onValueChanged; }
  float value() const { return Value ? Value->value() : 0.0f; }
  void SetValue(float v) {
    if (Value) Value->SetValue(v);
  }
  std::string_view ToString() const override { return "SliderString"; }
};
