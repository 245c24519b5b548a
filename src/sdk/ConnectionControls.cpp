/*
 * Lets an online device through without asking the agent; offline, a missing agent counts as a
 * refusal, just like a remote flag that is set.
 */
#include "sdk/ConnectionControls.h"

#include "sdk/AdController.h"
#include "sdk/NoConnectionWindow.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

bool ConnectionControls::isAllowLaunch() const {
  if (AdController::isInternetConnection) return true;
  VeltrixAgent* agent = Veltrix::Agent();
  if (agent && !agent->RemoteConfig->GetValue<bool>("sdk_needConnectionForStart")) return true;
  NoConnectionWindow::AddWindow();
  return false;
}
