#pragma once

#include <memory>
#include <string>

namespace platform {

enum class PlatformKind { Desktop, Android, Ios };

// What the game runs on: the platform kind (the SDK talks to its outside services only on Android
// and iOS), whether the device is a phone, the application's version, its bundle id and the
// package name of the store that installed it ("" when unknown).
class PlatformInfo {
 public:
  virtual ~PlatformInfo() = default;
  virtual PlatformKind kind() const = 0;
  virtual bool isPhone() const = 0;
  virtual std::string appVersion() const = 0;
  virtual std::string bundleId() const = 0;
  virtual std::string installerStore() const = 0;
};

// A platform description given in full: the desktop's, a simulated phone's, or a test's (whose
// fields it may change at any time).
class FixedPlatformInfo final : public PlatformInfo {
 public:
  PlatformKind platformKind = PlatformKind::Desktop;
  bool phone = false;
  std::string version;
  std::string bundle;
  std::string installer;

  PlatformKind kind() const override { return platformKind; }
  bool isPhone() const override { return phone; }
  std::string appVersion() const override { return version; }
  std::string bundleId() const override { return bundle; }
  std::string installerStore() const override { return installer; }
};

// The application version every form reports.
std::string ApplicationVersion();
std::unique_ptr<FixedPlatformInfo> CreateDesktopPlatformInfo();
// A phone of that kind, installed from that platform's store.
std::unique_ptr<FixedPlatformInfo> CreateSimulatedPhoneInfo(PlatformKind kind);

}  // namespace platform
