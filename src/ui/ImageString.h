#pragma once

#include "engine/Image.h"
#include "ui/TypedReference.h"

// A named reference to a picture, with its fill amount.
class ImageString : public TypedReference<engine::Image> {
 public:
  float fillAmount() const { return Value ? Value->fillAmount() : 0.0f; }
  void SetFillAmount(float amount) {
    if (Value) Value->SetFillAmount(amount);
  }
  std::string_view ToString() const override { return "ImageString"; }
};
