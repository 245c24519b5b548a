#pragma once

#include "engine/InputField.h"
#include "ui/TypedReference.h"

// A named reference to a text entry field.
class InputFieldString : public TypedReference<engine::InputField> {
 public:
  std::string_view ToString() const override { return "InputFieldString"; }
};
