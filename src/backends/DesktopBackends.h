#pragma once

#include "platform/OutsideServices.h"

namespace platform {

// The desktop's real back-ends for the outside services: libcurl for web requests and the
// window's clipboard. The executable passes these in its OutsideServiceOptions; tests and the
// libraries below never link them.
DeviceBackends DesktopBackends();

}  // namespace platform
