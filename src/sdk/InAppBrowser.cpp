#include "sdk/InAppBrowser.h"

#include "platform/SystemBrowser.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

void InAppBrowser::OpenBrowser(std::string_view url) {
  // iOS's native browser and the system's are the same opener on every platform built here.
  if (VeltrixAgent* agent = Veltrix::Agent()) agent->services().browser().OpenUrl(url);
}
