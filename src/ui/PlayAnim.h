#pragma once

#include <string>

#include "engine/Component.h"

// Fires the trigger `parameterName` of its object's animation state machine whenever the object is
// clicked. The object must also carry a PointerEventRelay and an Animator; the click entry is added
// when the component starts.
class PlayAnim : public engine::Component {
 public:
  std::string parameterName;

  void Start() override;
};
