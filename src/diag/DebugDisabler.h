#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// A developer tool: hides or shows a list of scene objects at once, in list order.
class DebugDisabler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> m_activePlayModeGOList;

  void DisableAllObjects() { SetAll(false); }
  void EnableAllObjects() { SetAll(true); }

 private:
  void SetAll(bool active) {
    for (auto& o : m_activePlayModeGOList)
      if (o) o->SetActive(active);
  }
};
