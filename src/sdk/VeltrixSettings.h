#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class SdkServices;

// The SDK settings record of this game, loaded from the resource "Veltrix/Settings/VeltrixSettings"
// (one per game, filled by the publisher), together with the build settings that must not live in
// code: the mediation SDK key, the SDK server's address and fixed access key, the support address
// and the folder for fetched service files. Each build setting can be overridden from the
// environment (THERMAE_SDK_KEY, THERMAE_SDK_SERVER, THERMAE_SDK_ACCESS_KEY, THERMAE_SDK_SUPPORT,
// THERMAE_SDK_DATA_DIR); none of them is ever written to the log. Owned by the agent; the id fetch
// (`GetToken`) changes it in place when the publisher's server answers.
class VeltrixSettings {
 public:
  static constexpr std::string_view kResourcePath = "Veltrix/Settings/VeltrixSettings";
  static constexpr size_t kSdkKeyLength = 86;

  VeltrixSettings();
  ~VeltrixSettings();

  std::string _sdkKey;
  std::string TokenTime;
  std::string Token;
  bool isDone = false;
  std::string StatusRequest;
  std::string GameName;
  std::string FacebookID;
  std::string AppleID;
  std::string Bundle_IOS;
  std::string MaxIOS_RV, MaxIOS_Inter, MaxIOS_Banner;
  std::string AdmobIOS;
  std::string Bundle_Android;
  std::string MaxAndroid_RV, MaxAndroid_Inter, MaxAndroid_Banner;
  std::string AdmobAndroid;
  std::string AppsflyerDevKey;
  bool AppsflyerEnabled = false;
  bool FirebaseIOSEnabled = false, FirebaseAndroidEnabled = false;
  std::string PrivacyPolicy;
  std::array<float, 4> UpLineColor{110 / 255.0f, 147 / 255.0f, 174 / 255.0f, 1};
  std::array<float, 4> MainColor{78 / 255.0f, 112 / 255.0f, 136 / 255.0f, 1};
  bool ShowTestAdVideo = true;
  bool ShowTestAdBanner = true;
  bool InterstitialIntervalTimer = true;
  bool DebugLogAdVideo = false;
  bool AppUsesNonExemptEncryption = false;

  // Build settings.
  std::string sdkServer;       // "https://host", no trailing slash
  std::string accessKey;       // the server's fixed access key (11 characters)
  std::string supportAddress;  // named in the settings error message
  std::string dataFolder;      // where fetched service files go

  // The record from the resource with the environment's overrides; none, with why in `problem`
  // ("... is not valid JSON"), when the resource is missing, is not a JSON object or is too
  // large. The agent says it in its one line about the settings.
  static std::unique_ptr<VeltrixSettings> Load(std::string* problem = nullptr);
  // The record from JSON; fields that are absent or of another type keep their defaults, each
  // such field logged once by name. Then the environment overrides apply.
  static std::unique_ptr<VeltrixSettings> FromJson(const nlohmann::json& json);
  // Only the build settings (for the error message when the record itself is missing).
  static std::string SupportAddress();

  // `UpLineColor` for 1, `MainColor` for anything else.
  std::array<float, 4> GetColor(int which) const;
  // Repairs see-through colours and hands the mediation data to the platform bridge.
  void CheckData();
  // Whether `_sdkKey` has the mediation SDK's form (86 letters, digits, "-" or "_").
  bool HasValidSdkKey() const;

  // The id fetch from the publisher's SDK server, off phones only (at once on phones). Runs in
  // the background; `done` (optional) runs when it has ended, whatever the outcome.
  void UpdateIDs(const SdkServices& services, bool withStatus) { GetToken(services, withStatus); }
  void GetToken(const SdkServices& services, bool withStatus, std::function<void()> done = {});
  // Fetches "/sdk/" + Token + "/" + fileName into `dataFolder`; `done(ok)`. A name that is not a
  // plain file name is refused.
  void DownloadFile(const SdkServices& services, std::string fileName, bool withStatus,
                    std::function<void(bool)> done);

 private:
  void ApplyEnvironment();
  void ApplyReply(const SdkServices& services, const nlohmann::json& reply, bool withStatus);
  // Callbacks of requests in flight check this before touching the record.
  std::shared_ptr<bool> alive_;
};
