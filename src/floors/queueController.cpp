/*
 * Passes a tap to the floor's `CreateManFunc`; without a floor nothing happens.
 */
#include "floors/queueController.h"

#include "floors/stageController.h"

void queueController::OnTap() {
  if (::stageController* sc = stageController.Get()) sc->CreateManFunc();
}
