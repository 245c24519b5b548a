/*
 * Fills the SDK settings record from three sources in turn: the JSON record, the build settings
 * with environment variables over them, and a reply of the SDK server. Load and FromJson cover the
 * first two without a network. GetToken posts the stored Token and hands the reply to ApplyReply,
 * which checks that all values are there before it changes a field and then starts up to two
 * downloads. Callbacks that touch the record first check the shared alive_ flag, which the
 * destructor lowers.
 */
#include "sdk/VeltrixSettings.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/DateTime.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/LogText.h"
#include "engine/Resources.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/PlatformInfo.h"
#include "sdk/SdkServices.h"
#include "sdk/Veltrix.h"

namespace {

constexpr std::string_view kBuildSettingsPath = "Veltrix/Settings/SdkBuildSettings";

// An unset variable and an empty one look the same to callers. The null test is needed because a
// std::string cannot be built from a null pointer.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An absent key keeps the default silently; a value of another type, null included, keeps it with
// a warning.
void ReadText(const nlohmann::json& j, const char* key, std::string& field) {
  if (!j.contains(key)) return;
  if (j[key].is_string())
    field = j[key].get<std::string>();
  else
    engine::Log::Warning(Veltrix::Tag() + "): settings field " + key +
                         " is not a text; its default is used.");
}

void ReadBool(const nlohmann::json& j, const char* key, bool& field) {
  if (!j.contains(key)) return;
  if (j[key].is_boolean())
    field = j[key].get<bool>();
  else
    engine::Log::Warning(Veltrix::Tag() + "): settings field " + key +
                         " is not true or false; its default is used.");
}

// All four entries are checked before the first is written, so a bad colour never leaves the field
// half changed. Their range is not checked.
void ReadColor(const nlohmann::json& j, const char* key, std::array<float, 4>& field) {
  if (!j.contains(key)) return;
  const auto& c = j[key];
  bool ok = c.is_array() && c.size() == 4;
  // With ok false at the start the loop does not run, so c is indexed only when it is an array of
  // four.
  for (size_t i = 0; ok && i < 4; ++i) ok = c[i].is_number();
  if (!ok) {
    engine::Log::Warning(Veltrix::Tag() + "): settings field " + key +
                         " is not four numbers (r, g, b, a); its default is used.");
    return;
  }
  for (size_t i = 0; i < 4; ++i) field[i] = c[i].get<float>();
}

// The last choice is a relative path and so depends on the working directory; it is used only when
// neither variable has a value.
std::string DefaultDataFolder() {
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/thermae/sdk";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/thermae/sdk";
  return "thermae-sdk";
}

// The build settings: the resource (optional) and then the environment.
struct BuildSettings {
  std::string sdkServer, accessKey, supportAddress, dataFolder;
};

// The environment wins over the file, but an empty variable does not clear a value the file gave.
// Slashes at the end of the server address are cut because the request paths appended later start
// with one.
BuildSettings LoadBuildSettings() {
  BuildSettings b;
  // Optional: without the file every value comes from the environment or stays empty.
  std::string path =
      engine::Resources::AssetPath("resources/" + std::string(kBuildSettingsPath) + ".json");
  if (std::filesystem::exists(path)) {
    // LoadJson takes the bare resource path, without the folder and ".json" that the existence
    // check needs.
    if (auto j = engine::Resources::LoadJson(kBuildSettingsPath); j && j->is_object()) {
      ReadText(*j, "sdkServer", b.sdkServer);
      ReadText(*j, "accessKey", b.accessKey);
      ReadText(*j, "supportAddress", b.supportAddress);
      ReadText(*j, "dataFolder", b.dataFolder);
    }
  }
  if (std::string v = Env("THERMAE_SDK_SERVER"); !v.empty()) b.sdkServer = v;
  if (std::string v = Env("THERMAE_SDK_ACCESS_KEY"); !v.empty()) b.accessKey = v;
  if (std::string v = Env("THERMAE_SDK_SUPPORT"); !v.empty()) b.supportAddress = v;
  if (std::string v = Env("THERMAE_SDK_DATA_DIR"); !v.empty()) b.dataFolder = v;
  while (!b.sdkServer.empty() && b.sdkServer.back() == '/') b.sdkServer.pop_back();
  // Comes last, so that the default is taken only when both the file and the environment left the
  // folder empty.
  if (b.dataFolder.empty()) b.dataFolder = DefaultDataFolder();
  return b;
}

// Keeps letters, digits and - . _ ~ and writes every other byte as % and two hex digits. A space
// (0x20) becomes %20 and a slash becomes %2F, so an encoded text stays one segment of the URL
// path.
std::string PercentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half of the byte, then the low one: 0x2F gives 2 and 15, written "2F". c is unsigned,
      // so both indexes stay within 0 to 15.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A file name the server may hand us: one plain name, nothing that climbs or names a folder.
bool IsPlainFileName(std::string_view name) {
  // Both kinds of slash and the control characters are refused; bytes from 0x80 up pass, so UTF-8
  // names are accepted. The length is counted in bytes.
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

bool OnPhone(const SdkServices& services) {
  auto kind = services.platformInfo().kind();
  return kind == platform::PlatformKind::Android || kind == platform::PlatformKind::Ios;
}

}  // namespace

// Callbacks hold a weak pointer to this flag, so they can find out that the record is gone without
// touching it.
VeltrixSettings::VeltrixSettings() : alive_(std::make_shared<bool>(true)) {}

VeltrixSettings::~VeltrixSettings() { *alive_ = false; }

// Reads the build settings afresh, for use when there is no record to ask.
std::string VeltrixSettings::SupportAddress() { return LoadBuildSettings().supportAddress; }

// Null on failure. *problem is written only then, so a caller can test it for emptiness; problem
// itself may be null.
std::unique_ptr<VeltrixSettings> VeltrixSettings::Load(std::string* problem) {
  std::string why;
  auto json = engine::Resources::ReadJsonObject(kResourcePath, &why);
  if (!json) {
    if (problem) *problem = std::string(kResourcePath) + " " + why;
    return nullptr;
  }
  return FromJson(*json);
}

// Never returns null: JSON that is not an object, or an empty one, gives a record of defaults. The
// environment is applied either way, and after the record, so that its key replaces the record's.
std::unique_ptr<VeltrixSettings> VeltrixSettings::FromJson(const nlohmann::json& j) {
  auto s = std::make_unique<VeltrixSettings>();
  if (j.is_object()) {
    ReadText(j, "_sdkKey", s->_sdkKey);
    ReadText(j, "TokenTime", s->TokenTime);
    ReadText(j, "Token", s->Token);
    ReadBool(j, "isDone", s->isDone);
    ReadText(j, "StatusRequest", s->StatusRequest);
    ReadText(j, "GameName", s->GameName);
    ReadText(j, "FacebookID", s->FacebookID);
    ReadText(j, "AppleID", s->AppleID);
    ReadText(j, "Bundle_IOS", s->Bundle_IOS);
    ReadText(j, "MaxIOS_RV", s->MaxIOS_RV);
    ReadText(j, "MaxIOS_Inter", s->MaxIOS_Inter);
    ReadText(j, "MaxIOS_Banner", s->MaxIOS_Banner);
    ReadText(j, "AdmobIOS", s->AdmobIOS);
    ReadText(j, "Bundle_Android", s->Bundle_Android);
    ReadText(j, "MaxAndroid_RV", s->MaxAndroid_RV);
    ReadText(j, "MaxAndroid_Inter", s->MaxAndroid_Inter);
    ReadText(j, "MaxAndroid_Banner", s->MaxAndroid_Banner);
    ReadText(j, "AdmobAndroid", s->AdmobAndroid);
    ReadText(j, "AppsflyerDevKey", s->AppsflyerDevKey);
    ReadBool(j, "AppsflyerEnabled", s->AppsflyerEnabled);
    ReadBool(j, "FirebaseIOSEnabled", s->FirebaseIOSEnabled);
    ReadBool(j, "FirebaseAndroidEnabled", s->FirebaseAndroidEnabled);
    ReadText(j, "PrivacyPolicy", s->PrivacyPolicy);
    ReadColor(j, "UpLineColor", s->UpLineColor);
    ReadColor(j, "MainColor", s->MainColor);
    ReadBool(j, "ShowTestAdVideo", s->ShowTestAdVideo);
    ReadBool(j, "ShowTestAdBanner", s->ShowTestAdBanner);
    ReadBool(j, "InterstitialIntervalTimer", s->InterstitialIntervalTimer);
    ReadBool(j, "DebugLogAdVideo", s->DebugLogAdVideo);
    ReadBool(j, "AppUsesNonExemptEncryption", s->AppUsesNonExemptEncryption);
  }
  s->ApplyEnvironment();
  return s;
}

// _sdkKey is replaced only by a variable that has a value, while the other four fields are always
// assigned, even with an empty text, since LoadBuildSettings has already merged their sources.
void VeltrixSettings::ApplyEnvironment() {
  if (std::string key = Env("THERMAE_SDK_KEY"); !key.empty()) _sdkKey = key;
  BuildSettings b = LoadBuildSettings();
  sdkServer = b.sdkServer;
  accessKey = b.accessKey;
  supportAddress = b.supportAddress;
  dataFolder = b.dataFolder;
}

// Only 1 selects the line colour; any other number gives the main one.
std::array<float, 4> VeltrixSettings::GetColor(int which) const {
  return which == 1 ? UpLineColor : MainColor;
}

// Checks the form alone, the exact length and the characters A-Z, a-z, 0-9, - and _, not whether
// the server knows the key.
bool VeltrixSettings::HasValidSdkKey() const {
  if (_sdkKey.size() != kSdkKeyLength) return false;
  for (char c : _sdkKey) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

void VeltrixSettings::CheckData() {
  // One colour that is not opaque resets both, so the pair always matches. The limit leaves room
  // for rounding: an alpha of 254/255 (about 0.996) passes, 253/255 (about 0.992) does not.
  if (UpLineColor[3] < 0.995f || MainColor[3] < 0.995f) {
    UpLineColor = {110 / 255.0f, 147 / 255.0f, 174 / 255.0f, 1};
    MainColor = {78 / 255.0f, 112 / 255.0f, 136 / 255.0f, 1};
  }
  // With the network ids and the key present, the iOS build's native project would receive them
  // here; no platform this game builds for has such a project, so there is nothing to hand over.
}

// Asks the server for the ids that belong to Token. done, when given, is called on each path that
// ends while the record exists, possibly before this method returns; it is not called if the
// record is destroyed before the response. withStatus makes StatusRequest follow the progress.
void VeltrixSettings::GetToken(const SdkServices& services, bool withStatus,
                               std::function<void()> done) {
  // Holds its own copy of done, because the response callback uses it after this call has
  // returned.
  auto finish = [done] {
    if (done) done();
  };
  if (OnPhone(services) || Token.empty()) return finish();
  // rfind with position 0 tests only the start of the text, so this asks whether the address
  // begins with the prefix.
  if (sdkServer.rfind("https://", 0) != 0) {
    // Ids and keys travel only over a verified connection.
    if (withStatus) {
      StatusRequest = sdkServer.empty() ? "Error: no SDK server address is set"
                                        : "Error: the SDK server address must start with https://";
      // Drops the leading "Error: ", 7 characters, since the log line has its own beginning.
      engine::Log::Error(Veltrix::Tag() + "): Cannot get iDs: " + StatusRequest.substr(7));
    }
    return finish();
  }
  isDone = false;
  if (withStatus) StatusRequest = "Start request...";
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Post;
  request.url = sdkServer + "/sdk/getToken.php";
  request.form = {
      {"token", Token}, {"key", accessKey}, {"Veltrix", std::string(Veltrix::VeltrixVersion)}};
  std::weak_ptr<bool> alive = alive_;
  // Only the address is kept, so the services must outlive the request; the agent passes its own
  // member.
  const SdkServices* svc = &services;
  services.http().Send(std::move(request), [this, alive, svc, withStatus,
                                            finish](const platform::HttpResponse& response) {
    // Has to stay the first step: everything below uses the record through this.
    if (auto a = alive.lock(); !a || !*a) return;
    if (!response.ok()) {
      engine::Log::Error(Veltrix::Tag() + "): Cannot get iDs: " + response.error);
      if (withStatus) StatusRequest = "Error: " + response.error;
      isDone = true;
      return finish();
    }
    // A reply nested too deep is refused like one that is not JSON.
    auto reply = engine::ParseJsonText(response.body);
    if (!reply || !reply->is_object()) return finish();
    ApplyReply(*svc, *reply, withStatus);
    // Tells that the request is over, not that the values were taken: ApplyReply may have refused
    // the reply, and file downloads may still be running.
    isDone = true;
    finish();
  });
  if (withStatus) StatusRequest = "Waiting response...";
}

// Works in three steps: the Status must be "OK", then all values are collected, and only then are
// the fields written and the downloads started.
void VeltrixSettings::ApplyReply(const SdkServices& services, const nlohmann::json& reply,
                                 bool withStatus) {
  // Integers are accepted as texts, so 1 and "1" are the same to the code below. A missing key, a
  // bool, a fraction or null gives nullopt and counts as missing.
  auto text = [&](const char* key) -> std::optional<std::string> {
    if (!reply.contains(key)) return std::nullopt;
    const auto& v = reply[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return std::nullopt;
  };
  auto status = text("Status");
  if (!status) {
    engine::Log::Error(Veltrix::Tag() + "): Cannot get iDs: the reply has no Status.");
    return;
  }
  if (*status != "OK") {
    if (withStatus) {
      engine::Log::Error(Veltrix::Tag() + "): Cannot get iDs: " + engine::Printable(*status) +
                         ". Inform your Publishing Manager.");
      // The server's text is cut to 200 bytes, so that a long one cannot fill the status field.
      StatusRequest = "Cannot get iDs: " + status->substr(0, 200);
    }
    return;
  }
  // Every value first, so that a reply missing one leaves the record as it was.
  static const char* kKeys[] = {"GameName",
                                "MaxKeyIOS_RV",
                                "MaxKeyIOS_Inter",
                                "MaxKeyIOS_Banner",
                                "MaxKeyAndroid_RV",
                                "MaxKeyAndroid_Inter",
                                "MaxKeyAndroid_Banner",
                                "AdMobKeyIOS",
                                "AdMobKeyAndroid",
                                "Token",
                                "AppleID",
                                "AppsFlyerDevKey",
                                "AppsFlyerEnable",
                                "FacebookAppID",
                                "BundleIOS",
                                "BundleAndroid",
                                "PrivacyPolicy",
                                "FileFirebaseiOS",
                                "FileFirebaseAndroid"};
  // Filled for each name in kKeys or the method returns. A key read below must also be in that
  // list, or operator[] would quietly give an empty text.
  std::map<std::string, std::string> v;
  for (const char* key : kKeys) {
    auto t = text(key);
    if (!t) {
      engine::Log::Error(Veltrix::Tag() + "): Cannot get iDs: the reply has no value for " + key +
                         ".");
      return;
    }
    v[key] = *t;
  }
  GameName = v["GameName"];
  MaxIOS_RV = v["MaxKeyIOS_RV"];
  MaxIOS_Inter = v["MaxKeyIOS_Inter"];
  MaxIOS_Banner = v["MaxKeyIOS_Banner"];
  MaxAndroid_RV = v["MaxKeyAndroid_RV"];
  MaxAndroid_Inter = v["MaxKeyAndroid_Inter"];
  MaxAndroid_Banner = v["MaxKeyAndroid_Banner"];
  AdmobIOS = v["AdMobKeyIOS"];
  AdmobAndroid = v["AdMobKeyAndroid"];
  // Replaced before the downloads start, because DownloadFile puts Token into the URL and so uses
  // the new one.
  Token = v["Token"];
  AppleID = v["AppleID"];
  AppsflyerDevKey = v["AppsFlyerDevKey"];
  // Only "1" switches it on; a text such as "true" switches it off.
  AppsflyerEnabled = v["AppsFlyerEnable"] == "1";
  FacebookID = v["FacebookAppID"];
  Bundle_IOS = v["BundleIOS"];
  Bundle_Android = v["BundleAndroid"];
  PrivacyPolicy = v["PrivacyPolicy"];
  // The native project's data (mediation ids, bundles, the social app id) would be handed over
  // and refreshed here on iOS; see CheckData.
  std::weak_ptr<bool> alive = alive_;
  // The flag follows the result of the download, which may come after this method has returned. An
  // empty name starts no download and leaves the flag unchanged.
  if (!v["FileFirebaseiOS"].empty())
    DownloadFile(services, v["FileFirebaseiOS"], withStatus, [this, alive](bool ok) {
      if (auto a = alive.lock(); a && *a) FirebaseIOSEnabled = ok;
    });
  if (!v["FileFirebaseAndroid"].empty())
    DownloadFile(services, v["FileFirebaseAndroid"], withStatus, [this, alive](bool ok) {
      if (auto a = alive.lock(); a && *a) FirebaseAndroidEnabled = ok;
    });
  TokenTime = services.clock().UtcNow().Format("yyyy/MM/dd - hh:mm:ss");
  if (withStatus) {
    StatusRequest = "Successful (" + GameName + ")";
    engine::Log::Info("VeltrixSDK(" + std::string(Veltrix::VeltrixVersion) + "): Token success (" +
                      GameName + ")");
  }
}

void VeltrixSettings::DownloadFile(const SdkServices& services, std::string fileName,
                                   bool withStatus, std::function<void(bool)> done) {
  // Captures by reference, so it may be used only during this call; the response callback below
  // takes copies instead.
  auto fail = [&](const std::string& why) {
    if (withStatus)
      engine::Log::Error(Veltrix::Tag() + "): Cannot download " + engine::Printable(fileName) +
                         ": " + why + ". Inform your Publishing Manager.");
    if (done) done(false);
  };
  // The name comes from the server and becomes part of a local path, so it is checked before any
  // folder is made or request sent.
  if (!IsPlainFileName(fileName)) return fail("not a plain file name");
  if (sdkServer.rfind("https://", 0) != 0) return fail("no https SDK server address is set");
  std::error_code ec;
  // The error_code form reports a failure instead of throwing; a folder that already exists is no
  // error.
  std::filesystem::create_directories(dataFolder, ec);
  if (ec) return fail("cannot create " + dataFolder);
  platform::HttpRequest request;
  request.url = sdkServer + "/sdk/" + PercentEncode(Token) + "/" + PercentEncode(fileName);
  // The raw name is used on disk and the encoded one only in the URL. Joining with a name that
  // starts with "/" would discard dataFolder, one reason such names are refused above.
  request.downloadPath = (std::filesystem::path(dataFolder) / fileName).string();
  // Uses no member of the record and therefore needs no alive check; a done that touches the
  // record does its own.
  services.http().Send(
      std::move(request), [fileName, withStatus, done](const platform::HttpResponse& response) {
        if (!response.ok() && withStatus)
          engine::Log::Error(Veltrix::Tag() + "): Cannot download " + engine::Printable(fileName) +
                             ": " + response.error + ". Inform your Publishing Manager.");
        if (done) done(response.ok());
      });
}
