#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/InputSystem.h"
#include "engine/Ref.h"

// The settings drop-down of the title bar: the settings button opens and closes it (Setting), the
// vibration switch flips the player's vibration setting and saves it (ChangeVibro), the sound
// switch beside it does the same for sound (ChangeSound) and is honoured at once; the drop-down
// stays open while the player flips its switches. Back (Esc) closes it, as it closes every panel,
// unless a panel over the game (with its dimming overlay) is open: that one closes first. When
// it starts the switches show the saved settings; every frame the drop-down's bool "isOpen"
// follows `isOpen`.
class settingScript : public engine::Component {
 public:
  engine::Ref<engine::Animator> vibroButtonAnim;  // the drop-down
  engine::Ref<engine::Animator> stageAnim;        // kept for the scene; not driven
  bool isOpen = false;
  engine::Ref<engine::Image> vibroImg;  // the switch
  std::string vibroOn, vibroOff;        // its two pictures
  engine::Ref<engine::Image> soundImg;  // the sound switch, with the same two pictures

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Setting();
  void ChangeVibro();
  void ChangeSound();

 private:
  void ShowSwitch();
  void Back();

  engine::InputSystem* input_ = nullptr;
  int backListener_ = 0;
};
