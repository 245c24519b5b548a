#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// An editing tool to try a panel's animation switches by hand.
class TestAnimator : public engine::Component {
 public:
  engine::Ref<engine::Animator> m_targetAnimator;
  std::string m_boolName;
  bool m_boolValue = false;
  float m_speed = 1;

  void SetBool() {
    if (engine::Animator* a = m_targetAnimator.Get()) a->SetBool(m_boolName, m_boolValue);
  }
  void SetSpeed() {
    if (engine::Animator* a = m_targetAnimator.Get()) a->speed = m_speed;
  }
};
