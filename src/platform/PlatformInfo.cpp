/*
 * Fills in the fixed descriptions of the desktop and of a simulated phone, both reporting the one
 * version from ApplicationVersion.
 */
#include "platform/PlatformInfo.h"

namespace platform {

// Kept equal to the project version in the top-level CMakeLists.txt.
std::string ApplicationVersion() { return "0.1.0"; }

std::unique_ptr<FixedPlatformInfo> CreateDesktopPlatformInfo() {
  auto info = std::make_unique<FixedPlatformInfo>();
  info->platformKind = PlatformKind::Desktop;
  info->phone = false;
  info->version = ApplicationVersion();
  info->bundle = "thermae";
  return info;
}

std::unique_ptr<FixedPlatformInfo> CreateSimulatedPhoneInfo(PlatformKind kind) {
  auto info = std::make_unique<FixedPlatformInfo>();
  info->platformKind = kind;
  // Passing Desktop gives no phone and leaves the installer empty, but the bundle id is still the
  // phone's.
  info->phone = kind != PlatformKind::Desktop;
  info->version = ApplicationVersion();
  info->bundle = "game.thermae.spa";
  if (kind == PlatformKind::Android) info->installer = "com.android.vending";
  if (kind == PlatformKind::Ios) info->installer = "com.apple.AppStore";
  return info;
}

}  // namespace platform
