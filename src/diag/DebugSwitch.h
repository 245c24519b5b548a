#pragma once

#include <string>
#include <string_view>

#include "diag/DLog.h"
#include "engine/Math.h"

// The editor debug switch of the game's main components: when `isDebug` is on, the component
// announces itself at start-up and prints the name of each operation it runs, in its colour.
struct DebugSwitch {
  bool isDebug = false;
  engine::Color debugColor = engine::Color::White();

  void DebugLine(std::string_view text) const {
    if (isDebug) DLog::DPrintAutoColor(text, debugColor);
  }
  // "GameController.DebugEnabled", "StageController.stage1_0.DebugEnabled".
  void AnnounceDebug(std::string_view who) const { DebugLine(std::string(who) + ".DebugEnabled"); }
};
