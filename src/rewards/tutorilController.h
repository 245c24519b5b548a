#pragma once

#include "economy/SpaHooks.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

// The first-launch tutorial: a pointing hand and four highlight hands lead a new player through
// tapping a visitor, hurrying a treatment, opening the first floor's upgrade panel, buying
// personnel and capacity, closing the panel, opening the new place and levelling up. It holds the
// current step and moves the hands; the actions themselves, in the floors, the upgrade panel and
// the economy loop, advance the step (through TutorialSteps). On its first frame it registers and,
// on a first launch only, clears the first-launch flag and starts the stepping task, which makes
// one pass per frame until the tutorial ends; quitting halfway skips the rest for good. The main
// hand points at world positions and follows the camera; the highlights ride on their buttons.
class tutorilController : public TutorialSteps,
                          public engine::RegisteredSingleton<tutorilController> {
 public:
  using engine::RegisteredSingleton<tutorilController>::instance;

  engine::Ref<engine::GameObject> handObj, handTips, handCap, handClose, handLvl;
  // World positions of the main hand for steps 0, 1, 2 and 6.
  engine::Vector2 clientPosition, saunaPosition, buttonPossition, addPlacePosition;
  engine::Ref<engine::Button> placeButton, managerButton, closeButton, lvlButton;
  // The highlights' rectangles, moved onto the matching buttons at start.
  engine::Ref<engine::RectTransform> placeButtonR, managerButtonR, closeButtonR, levelUpButtom;
  // The main hand's turn while it points at the visitor.
  static constexpr float kHandAngle = 52;

  void ShowHand(bool show) override;
  // The world point the main hand points at.
  engine::Vector2 handPosition() const { return hand_; }
  engine::Task Tutor();

  void Start() override;
  void LateUpdate() override;

 private:
  void MoveHand(engine::Vector2 world);
  // Puts the main hand over its world point as the camera shows it.
  void PlaceHand();

  engine::Vector2 hand_{};
};
