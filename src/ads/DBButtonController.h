#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

// A button that can be moved by holding it: held for 1 second it leaves button mode, grows to 1.4
// times its size and follows the pointer until released; a shorter press is an ordinary click.
// The input layer reports presses, drags and releases (canvas points).
class DBButtonController : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 1;
  static constexpr float kDragScale = 1.4f;

  bool _isDrag = false;
  engine::Ref<engine::RectTransform> _draggingPlane;
  engine::Ref<engine::Button> _bt;

  void OnPointerDown();
  void OnDrag(engine::Vector2 canvasPoint);
  void OnPointerUp();

  void Awake() override;
};
