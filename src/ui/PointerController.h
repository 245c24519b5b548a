#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

// Runs `Callback` when a press on its object is released (the SDK's windows bind their buttons
// through it). It listens to the PointerEventRelay of its object, adding one at its creation when
// there is none.
class PointerController : public engine::Component {
 public:
  engine::Event<> Callback;

  int Subscribe(std::function<void()> fn) { return Callback.AddListener(std::move(fn)); }
  bool Unsubscribe(int id) { return Callback.RemoveListener(id); }

  void Awake() override;
  void OnDestroy() override;

 private:
  int entry_ = 0;
};
