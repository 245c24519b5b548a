/*
 * Exercises a settings record filled from three sources: a JSON resource, environment variables
 * and the reply of a settings server. The first tests build records straight from JSON or start a
 * whole test world and read what it loaded. The IdFetch fixture prepares the environment, starts a
 * world and keeps a separate record; its HTTP client is scripted, so a test starts a fetch,
 * inspects the recorded request by index, then answers it by the same index. The answer is handled
 * inside Respond, so results can be checked on the next line.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/HttpClient.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/VeltrixSettings.h"
#include "support/ScopedEnv.h"

namespace {

using Env = testsupport::ScopedEnv;

TEST(VeltrixSettingsTest, TheGameRecordLoadsFromItsResource) {
  auto s = VeltrixSettings::Load();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->MaxAndroid_RV, "android-rewarded");
  EXPECT_EQ(s->MaxIOS_Inter, "ios-interstitial");
  EXPECT_TRUE(s->ShowTestAdVideo);
  // A key is tolerated only where the environment supplies one, so the test also passes on a build
  // machine that has the variable set.
  EXPECT_TRUE(s->_sdkKey.empty() || std::getenv("THERMAE_SDK_KEY")) << "no key in the repository";
}

TEST(VeltrixSettingsTest, ColoursAndTheirRepair) {
  auto s = VeltrixSettings::FromJson(
      {{"UpLineColor", {0.1, 0.2, 0.3, 1}}, {"MainColor", {0.4, 0.5, 0.6, 1}}});
  s->CheckData();
  EXPECT_EQ(s->GetColor(1), (std::array<float, 4>{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(s->GetColor(2), (std::array<float, 4>{0.4f, 0.5f, 0.6f, 1}));
  // Index 0 has no colour of its own and gives the same one as index 2.
  EXPECT_EQ(s->GetColor(0), s->GetColor(2));

  // An alpha of 0.99 is enough to count as not opaque. CheckData then replaces the whole colour,
  // not just its alpha: 0.1, 0.2, 0.3 gives way to the default 110, 147, 174. MainColor is absent
  // from the JSON and so shows its own default.
  auto seeThrough = VeltrixSettings::FromJson({{"UpLineColor", {0.1, 0.2, 0.3, 0.99}}});
  seeThrough->CheckData();
  EXPECT_EQ(seeThrough->GetColor(1),
            (std::array<float, 4>{110 / 255.0f, 147 / 255.0f, 174 / 255.0f, 1}));
  EXPECT_EQ(seeThrough->GetColor(2),
            (std::array<float, 4>{78 / 255.0f, 112 / 255.0f, 136 / 255.0f, 1}));
}

TEST(VeltrixSettingsTest, FieldsOfTheWrongTypeKeepTheirDefaults) {
  engine::LogCapture log;
  // Three kinds of mismatch: text for a flag, two numbers where a colour needs four, and a number
  // for text.
  auto s =
      VeltrixSettings::FromJson({{"ShowTestAdVideo", "yes"}, {"MainColor", {1, 2}}, {"Token", 5}});
  EXPECT_TRUE(s->ShowTestAdVideo);
  EXPECT_EQ(s->GetColor(2), (std::array<float, 4>{78 / 255.0f, 112 / 255.0f, 136 / 255.0f, 1}));
  EXPECT_TRUE(s->Token.empty());
  // One line for each rejected field, so three bad fields give three lines; a field dropped
  // silently would make it two.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(VeltrixSettingsTest, BuildSettingsComeFromTheEnvironmentAndAreNeverLogged) {
  const std::string key(86, 'k');
  Env env;
  env.Set("THERMAE_SDK_KEY", key.c_str());
  env.Set("THERMAE_SDK_ACCESS_KEY", "Secret12345");
  env.Set("THERMAE_SDK_SERVER", "https://sdk.example.test/");
  env.Set("THERMAE_SDK_SUPPORT", "help@example.test");
  // Capturing starts before the world is built, so lines written during start-up are searched for
  // the secrets as well.
  engine::LogCapture log;
  SdkTestWorld world({platform::PlatformKind::Android, true});
  world.Start();
  world.BringUpServices();
  VeltrixSettings& s = *world.agent().Settings;
  EXPECT_EQ(s._sdkKey, key);
  EXPECT_TRUE(s.HasValidSdkKey());
  EXPECT_EQ(s.accessKey, "Secret12345");
  // The trailing slash is dropped, which lets request paths such as /sdk/getToken.php be appended
  // without doubling it.
  EXPECT_EQ(s.sdkServer, "https://sdk.example.test");
  EXPECT_EQ(VeltrixSettings::SupportAddress(), "help@example.test");
  EXPECT_TRUE(world.mediation().sdkKeyGiven);
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("Secret12345"), std::string::npos) << line.text;
  }
}

TEST(VeltrixSettingsTest, AMissingRecordNamesTheConfiguredSupportAddress) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's directory.
  fs::path empty = fs::temp_directory_path() / ("thermae-" + std::to_string(::getpid()) + "-empty");
  fs::create_directories(empty);
  engine::Resources::SetAssetsRoot(empty.string());
  for (const char* address : {"help@example.test", ""}) {
    Env env;
    // The empty string stands for "no address configured" and is passed on as a null pointer; the
    // message must then use the descriptive phrase instead of an address.
    env.Set("THERMAE_SDK_SUPPORT", *address ? address : nullptr);
    engine::LogCapture log;
    SdkTestWorld world;
    world.Start();
    std::string want = std::string("email ") +
                       (*address ? address : "the support address of the SDK build settings") + ".";
    EXPECT_TRUE(log.ContainsSubstring(
        "VeltrixSDK (1.2.3): Settings cannot load from Resources/Veltrix/Settings. Write to Slack "
        "or " +
        want))
        << address;
    EXPECT_NE(world.agent().Settings, nullptr) << "built-in defaults keep the SDK usable";
  }
  // The root is set through a static call and outlives this test, so it is put back before the
  // directory goes; otherwise later tests would look for their resources in a deleted place.
  engine::Resources::SetAssetsRoot("");
  fs::remove_all(empty);
}

// The id fetch off phones, against a scripted server.
class IdFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("THERMAE_SDK_SERVER", "https://sdk.example.test");
    env.Set("THERMAE_SDK_ACCESS_KEY", "Access00011");
    dataDir = std::filesystem::temp_directory_path() /
              ("thermae-sdk-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    env.Set("THERMAE_SDK_DATA_DIR", dataDir.c_str());
    world.Start();
    // The space and slash in the token show that the form carries it unaltered, and "old" is the
    // value the failure cases expect to find untouched.
    settings = VeltrixSettings::FromJson({{"Token", "game token/1"}, {"GameName", "old"}});
  }
  // remove_all accepts a path that does not exist, so tests that download nothing need no special
  // case.
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // Builds a complete, acceptable reply. Each value contains its own key, so a value stored in the
  // wrong field shows up; the assignments after the loop replace the few that need a particular
  // form.
  nlohmann::json Reply() {
    nlohmann::json r = {{"Status", "OK"}};
    for (const char* k :
         {"MaxKeyIOS_RV", "MaxKeyIOS_Inter", "MaxKeyIOS_Banner", "MaxKeyAndroid_RV",
          "MaxKeyAndroid_Inter", "MaxKeyAndroid_Banner", "AdMobKeyIOS", "AdMobKeyAndroid",
          "AppleID", "AppsFlyerDevKey", "FacebookAppID", "BundleIOS", "BundleAndroid",
          "PrivacyPolicy", "FileFirebaseiOS", "FileFirebaseAndroid"})
      r[k] = std::string("v-") + k;
    r["GameName"] = "Thermae";
    r["Token"] = "new token";
    r["AppsFlyerEnable"] = "1";
    r["FileFirebaseiOS"] = "GoogleService-Info.plist";
    // An empty name means there is no file to fetch, which leaves the iOS file as the only
    // download.
    r["FileFirebaseAndroid"] = "";
    return r;
  }
  platform::ScriptedHttpClient& http() { return *world.scripted().http; }
  platform::HttpResponse Ok(const std::string& body) {
    platform::HttpResponse r;
    r.status = 200;
    r.body = body;
    return r;
  }

  // Members are destroyed in reverse order, so the environment object declared here outlives the
  // world and the record.
  Env env;
  std::filesystem::path dataDir;
  SdkTestWorld world;
  std::unique_ptr<VeltrixSettings> settings;
};

TEST_F(IdFetch, ASuccessfulReplyFillsTheRecordAndFetchesTheServiceFile) {
  bool ended = false;
  settings->GetToken(world.agent().services(), true, [&] { ended = true; });
  ASSERT_EQ(http().requests().size(), 1u);
  const platform::HttpRequest& req = http().requests()[0].request;
  EXPECT_EQ(req.method, platform::HttpRequest::Method::Post);
  EXPECT_EQ(req.url, "https://sdk.example.test/sdk/getToken.php");
  EXPECT_EQ(req.form,
            (std::vector<std::pair<std::string, std::string>>{
                {"token", "game token/1"}, {"key", "Access00011"}, {"Veltrix", "1.2.3"}}));
  EXPECT_EQ(settings->StatusRequest, "Waiting response...");
  EXPECT_FALSE(settings->isDone);

  engine::LogCapture log;
  // This one call parses the reply, fills the record, runs the callback and sends the file
  // request, which becomes request 1. The fetch counts as done without waiting for that file.
  http().Respond(0, Ok(Reply().dump()));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(settings->isDone);
  EXPECT_EQ(settings->GameName, "Thermae");
  EXPECT_EQ(settings->MaxAndroid_RV, "v-MaxKeyAndroid_RV");
  EXPECT_EQ(settings->Token, "new token");
  EXPECT_TRUE(settings->AppsflyerEnabled);
  EXPECT_EQ(settings->StatusRequest, "Successful (Thermae)");
  EXPECT_TRUE(log.Contains("VeltrixSDK(1.2.3): Token success (Thermae)"));
  EXPECT_EQ(settings->TokenTime, world.clock.UtcNow().Format("yyyy/MM/dd - hh:mm:ss"));

  ASSERT_EQ(http().requests().size(), 2u) << "only the iOS file is named";
  const platform::HttpRequest& file = http().requests()[1].request;
  // The path uses the token from the reply, not the one that was sent, so the record must be
  // updated before the download starts. Its space is escaped as %20.
  EXPECT_EQ(file.url, "https://sdk.example.test/sdk/new%20token/GoogleService-Info.plist");
  EXPECT_EQ(file.downloadPath, (dataDir / "GoogleService-Info.plist").string());
  // The flag follows the file's arrival, not its mention in the reply.
  EXPECT_FALSE(settings->FirebaseIOSEnabled);
  http().Respond(1, Ok(""));
  EXPECT_TRUE(settings->FirebaseIOSEnabled);
}

TEST_F(IdFetch, FailuresAreReportedAndKeepThePreviousValues) {
  struct Case {
    const char* name;
    platform::HttpResponse response;
    const char* line;
    bool isDone;
  };
  platform::HttpResponse network;
  network.networkError = true;
  network.error = "Couldn't resolve host name";
  nlohmann::json refused = {{"Status", "BadToken"}};
  nlohmann::json partial = Reply();
  // With one value missing, the reply still carries a new GameName and Token. Both must stay as
  // they were, so values cannot be stored one by one while the reply is still being checked.
  partial.erase("AppleID");
  Case cases[] = {
      {"network", network, "VeltrixSDK (1.2.3): Cannot get iDs: Couldn't resolve host name", true},
      {"refused", Ok(refused.dump()),
       "VeltrixSDK (1.2.3): Cannot get iDs: BadToken. Inform your Publishing Manager.", true},
      {"missing value", Ok(partial.dump()),
       "VeltrixSDK (1.2.3): Cannot get iDs: the reply has no value for AppleID.", true},
      {"not JSON", Ok("<html>"), nullptr, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    engine::LogCapture log;
    settings->GetToken(world.agent().services(), true);
    // Requests pile up over the loop and no failing case starts a download, so the newest one
    // belongs to the GetToken call just made.
    http().Respond(http().requests().size() - 1, cases[i].response);
    if (cases[i].line) {
      EXPECT_TRUE(log.Contains(cases[i].line));
    }
    // The record is shared by all cases. The third leaves isDone true, so the false expected for
    // the fourth also shows that GetToken clears it.
    EXPECT_EQ(settings->isDone, cases[i].isDone);
    EXPECT_EQ(settings->GameName, "old");
    EXPECT_EQ(settings->Token, "game token/1");
  }
}

TEST_F(IdFetch, ServerFileNamesThatAreNotPlainNamesAreRefused) {
  for (const char* name : {"../../.bashrc", "/etc/passwd", "a/b", "..", ""}) {
    engine::LogCapture log;
    // Starts empty to tell a callback that never ran from one that reported false.
    std::optional<bool> ok;
    settings->DownloadFile(world.agent().services(), name, true, [&](bool r) { ok = r; });
    EXPECT_EQ(ok, std::optional<bool>(false)) << name;
    EXPECT_TRUE(http().requests().empty()) << name;
  }
}

TEST_F(IdFetch, NothingIsSentWithoutATokenOrAnHttpsServer) {
  // The server address from SetUp is valid here, so the missing token alone holds the request
  // back.
  auto empty = VeltrixSettings::FromJson(nlohmann::json::object());
  empty->GetToken(world.agent().services(), true);
  EXPECT_TRUE(http().requests().empty());
  Env plain;
  plain.Set("THERMAE_SDK_SERVER", "http://sdk.example.test");
  auto insecure = VeltrixSettings::FromJson({{"Token", "t"}});
  insecure->GetToken(world.agent().services(), true);
  EXPECT_TRUE(http().requests().empty());
  EXPECT_EQ(insecure->StatusRequest, "Error: the SDK server address must start with https://");
}

TEST_F(IdFetch, PhonesNeverFetch) {
  world.info.platformKind = platform::PlatformKind::Android;
  // The same call on the same record sends a request in the success test; only the platform kind
  // differs, and it is changed after the world has started.
  settings->GetToken(world.agent().services(), true);
  EXPECT_TRUE(http().requests().empty());
}

}  // namespace
