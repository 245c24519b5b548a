/*
 * Fills a DeviceBackends with two factory lambdas, so a web client or clipboard is made only when
 * one is called.
 */
#include "backends/DesktopBackends.h"

#include "backends/CurlHttpClient.h"
#include "backends/DesktopClipboard.h"

namespace platform {

DeviceBackends DesktopBackends() {
  DeviceBackends b;
  b.http = [](MainThreadQueue& queue) { return CreateCurlHttpClient(queue); };
  b.clipboard = [] { return CreateDesktopClipboard(); };
  return b;
}

}  // namespace platform
