#pragma once

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

// A clickable widget. The input step calls Click when a tap is released on it.
class Button : public Selectable {
 public:
  Event<> onClick;

  // Runs the click listeners when the button takes input (see IsInteractable); returns whether
  // it did.
  bool Click();
};

}  // namespace engine
