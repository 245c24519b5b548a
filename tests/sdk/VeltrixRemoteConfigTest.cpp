/*
 * Tests how remote values are resolved, how the settings file is repaired, and when fetched values
 * take effect. A value comes from the scripted service once that is ready, and from a table of
 * defaults before. The table is built from a base list belonging to the SDK and a list belonging
 * to the game, both held by RemoteConfigSettings. The fixture swaps in a game list and rebuilds
 * the table, while the fetch tests run the phone's sequence: defaults pushed, a fetch completed,
 * its values applied. The log counts as part of the behaviour, so many checks are about messages.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "sdk/FirebaseController.h"
#include "sdk/RemoteConfigSettings.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixRemoteConfig.h"

namespace {

using platform::PlatformKind;

const std::string kCannotGet =
    "VeltrixSDK (1.2.3): Cannot get value from parameter {0}. Check ParametersList value and "
    "type. (return default value)";

// Fills the {0} in the message with the parameter's name, so that a test can look for one exact
// line.
std::string CannotGet(const std::string& name) {
  std::string s = kCannotGet;
  s.replace(s.find("{0}"), 3, name);
  return s;
}

// A desktop agent whose settings get the given game list; the service is made not ready so that
// values come from the defaults table until a test says otherwise.
class RemoteDefaults : public ::testing::Test {
 protected:
  void SetUp() override { world.Start(); }
  VeltrixRemoteConfig& Use(const nlohmann::json& gameList, bool ready = false) {
    // The current version and the set example mark stop SetDefault from adding the example
    // entries, so the game list is exactly what the test passes in.
    nlohmann::json settings = {{"_settingVXVersion", "1.2.3"}, {"_initExample", true}};
    settings["Parameters"] = gameList;
    world.agent().SettingsRemoteConfig = RemoteConfigSettings::FromJson(settings);
    world.agent().SettingsRemoteConfig->SetDefault();
    // Decides where later reads go: false means the defaults table, true the scripted service.
    world.agent().FirebaseInit->isDone = ready;
    VeltrixRemoteConfig& rc = *world.agent().RemoteConfig;
    // Cleared just before the table is built, so the log then holds only the messages of
    // GenerateDefaultValue.
    log.Clear();
    rc.GenerateDefaultValue();
    return rc;
  }
  SdkTestWorld world;
  engine::LogCapture log;
};

TEST_F(RemoteDefaults, DefaultsAreReadByTypeWithTheirMessages) {
  // Each entry shows one rule: a comma works as the decimal sign, "True" draws a complaint about
  // its letter case, "12a" is refused as a whole and not read as 12, and text needs no check.
  VeltrixRemoteConfig& rc = Use(nlohmann::json::array({
      {{"key", "exampleFloat"}, {"value", "44.55"}, {"type", "Float"}},
      {{"key", "commaFloat"}, {"value", "2,5"}, {"type", "Float"}},
      {{"key", "loudBool"}, {"value", "True"}, {"type", "Bool"}},
      {{"key", "badInt"}, {"value", "12a"}, {"type", "Int"}},
      {{"key", "badFloat"}, {"value", "x1"}, {"type", "Float"}},
      {{"key", "text"}, {"value", "--text--"}, {"type", "String"}},
  }));
  EXPECT_TRUE(log.Contains(
      "VeltrixSDK (1.2.3): Incorrect value loudBool. Cannot parce to bool. Need 'true' or 'false' "
      "value."));
  EXPECT_TRUE(
      log.Contains("VeltrixSDK (1.2.3): Incorrect value 12a in badInt. Cannot parce to int."));
  EXPECT_TRUE(
      log.Contains("VeltrixSDK (1.2.3): Incorrect value x1 in badFloat. Cannot parce to float."));
  log.Clear();

  EXPECT_FLOAT_EQ(rc.GetValue<float>("exampleFloat"), 44.55f);
  EXPECT_FLOAT_EQ(rc.GetValue<float>("commaFloat"), 2.5f);
  EXPECT_TRUE(rc.GetValue<bool>("loudBool")) << "stored in spite of its message";
  EXPECT_EQ(rc.GetValue<std::string>("text"), "--text--");
  // This key comes from the base list, which shows that the base and game lists end up in one
  // table. The conversions to int and to text leave no message.
  EXPECT_EQ(rc.GetValue<int>("timer_minTimeBetweenInterAd"), 15) << "a float default read as int";
  EXPECT_EQ(rc.GetValue<std::string>("timer_minTimeBetweenInterAd"), "15");
  EXPECT_TRUE(log.lines().empty());

  // The refused entry never got into the table, so reading it acts like reading a missing key:
  // zero and a message.
  EXPECT_EQ(rc.GetValue<int>("badInt"), 0);
  EXPECT_TRUE(log.Contains(CannotGet("badInt")));
  EXPECT_EQ(rc.GetValue<int>("text"), 0) << "a text that is no number";
  EXPECT_FALSE(rc.GetValue<bool>("missing"));
  EXPECT_TRUE(log.Contains(CannotGet("missing")));
}

// A float default read as an int is rounded, halves to even, not cut.
TEST_F(RemoteDefaults, FloatDefaultsReadAsIntsAreRounded) {
  VeltrixRemoteConfig& rc = Use(nlohmann::json::array({
      {{"key", "up"}, {"value", "14.6"}, {"type", "Float"}},
      {{"key", "down"}, {"value", "14.4"}, {"type", "Float"}},
      {{"key", "halfEven"}, {"value", "14.5"}, {"type", "Float"}},
      {{"key", "halfOdd"}, {"value", "15.5"}, {"type", "Float"}},
      {{"key", "negative"}, {"value", "-14.6"}, {"type", "Float"}},
  }));
  EXPECT_EQ(rc.GetValue<int>("up"), 15);
  EXPECT_EQ(rc.GetValue<int>("down"), 14);
  // 14.5 and 15.5 both lie midway; their even neighbours are 14 and 16. Rounding halves up would
  // give 15 for the first, so this check tells the two apart.
  EXPECT_EQ(rc.GetValue<int>("halfEven"), 14);
  EXPECT_EQ(rc.GetValue<int>("halfOdd"), 16);
  // Cutting would give -14; the nearest whole number is -15.
  EXPECT_EQ(rc.GetValue<int>("negative"), -15);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(RemoteDefaults, AnEmptyGameListLeavesNoDefaultsAtAll) {
  VeltrixRemoteConfig& rc = Use(nlohmann::json::array());
  EXPECT_TRUE(log.Contains(
      "VeltrixSDK (1.2.3): Cannot get Default parameters! Check RemoteConfig Settings. Check value "
      "and type."));
  EXPECT_TRUE(rc.DefaultsValue().empty());
  log.Clear();
  // The base list is lost along with the empty game list: these are base keys, yet they read as
  // false, 0 and empty text, each with a message.
  EXPECT_FALSE(rc.GetValue<bool>("ads_interAdEnable"));
  EXPECT_FLOAT_EQ(rc.GetValue<float>("timer_minTimeBetweenInterAd"), 0);
  EXPECT_EQ(rc.GetValue<std::string>("sdk_AB"), "");
  EXPECT_EQ(log.Count(CannotGet("ads_interAdEnable")), 1u);
  EXPECT_EQ(log.Count(CannotGet("sdk_AB")), 1u);
}

TEST_F(RemoteDefaults, ADuplicateNumberIsSkippedWithTheReadMessage) {
  // The key already stands in the base list. The second entry is dropped with the message for an
  // unreadable number, although 9 is a valid int, and the first value, 0, stays.
  VeltrixRemoteConfig& rc = Use(nlohmann::json::array({
      {{"key", "ads_minGameLevelForInterAd"}, {"value", "9"}, {"type", "Int"}},
  }));
  EXPECT_TRUE(log.Contains(
      "VeltrixSDK (1.2.3): Incorrect value 9 in ads_minGameLevelForInterAd. Cannot parce to int."));
  EXPECT_EQ(rc.GetValue<int>("ads_minGameLevelForInterAd"), 0) << "the base list's default";
}

// The ready service: its texts are converted; what it does not know falls back, except texts.
TEST_F(RemoteDefaults, ServiceValuesAreConvertedWithFallbacks) {
  VeltrixRemoteConfig& rc = Use(nlohmann::json::array({
                                    {{"key", "gift"}, {"value", "2"}, {"type", "Int"}},
                                    {{"key", "coef"}, {"value", "3"}, {"type", "Float"}},
                                    {{"key", "flag"}, {"value", "true"}, {"type", "Bool"}},
                                    {{"key", "name"}, {"value", "x"}, {"type", "String"}},
                                }),
                                true);
  platform::ScriptedRemoteConfig& service = world.remote();
  // Hands the defaults to the service as well; the last check of the test depends on it.
  rc.SetDefault();
  service.remote = {{"gift", "7"}, {"coef", "1.5"}, {"flag", "FALSE"}, {"name", "B"}};
  service.Fetch(0, {});
  service.CompleteFetches();
  service.Activate();
  log.Clear();
  EXPECT_EQ(rc.GetValue<int>("gift"), 7);
  EXPECT_FLOAT_EQ(rc.GetValue<float>("coef"), 1.5f);
  EXPECT_FALSE(rc.GetValue<bool>("flag")) << "any letter case";
  EXPECT_EQ(rc.GetValue<std::string>("name"), "B");
  EXPECT_TRUE(log.lines().empty());

  // Replaces the whole remote set and not just one key. "seven" cannot become an int, so the read
  // falls back to the game list's 2.
  service.remote = {{"gift", "seven"}};
  service.Fetch(0, {});
  service.CompleteFetches();
  service.Activate();
  EXPECT_EQ(rc.GetValue<int>("gift"), 2) << "the default, after the message";
  EXPECT_TRUE(log.Contains(CannotGet("gift")));
  log.Clear();
  // A ready service returns an empty text for an unknown key and logs nothing, whereas reading a
  // missing text from the defaults table does log.
  EXPECT_EQ(rc.GetValue<std::string>("unknown"), "") << "no fallback for texts";
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(rc.GetValue<bool>("ads_bannerAdEnable")) << "pushed default";
}

// A settings file whose game list nests 200,000 levels deep is refused with one line; its entry
// is never written out into the "is skipped" message, which would recurse that deep.
TEST(RemoteConfigSettingsTest, ADeeplyNestedFileIsRefusedWithOneLine) {
  namespace fs = std::filesystem;
  // A root folder of its own per process, with the sub-path under which Load looks for the
  // settings.
  fs::path root = fs::temp_directory_path() / ("thermae-deep-" + std::to_string(::getpid()));
  fs::create_directories(root / "resources/Veltrix/Settings");
  // The brackets go inside the Parameters array. The stream is a temporary and closes with this
  // statement, so Load sees the whole file.
  std::ofstream(root / "resources/Veltrix/Settings/RemoteConfigSettings.json")
      << R"({"_settingVXVersion": "1.2.3", "Parameters": [)" << std::string(200000, '[')
      << std::string(200000, ']') << "]}";
  engine::Resources::SetAssetsRoot(root.string());
  engine::LogCapture log;
  EXPECT_EQ(RemoteConfigSettings::Load(), nullptr);
  // The assets root is shared by the whole process, so it is set again before the ASSERT below,
  // which could leave the test early.
  engine::Resources::SetAssetsRoot("");
  fs::remove_all(root);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("nests deeper than 64 levels"), std::string::npos);

  // A shallow bad entry is named in its message, shortened.
  nlohmann::json big = {{"Parameters", {{{"key", std::string(100000, 'k')}}}}};
  // The same capture is still running, so the entry's message is the second line. Its key has
  // 100,000 characters, but the message stays under 300.
  RemoteConfigSettings::FromJson(big);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_LT(log.lines()[1].text.size(), 300u);
}

TEST(RemoteConfigSettingsTest, TheBaseListFollowsTheSdkVersionAndTheGameListItsExamples) {
  using T = ParametersTypeList;
  // The version is one behind the SDK's, and the base list holds a single, edited entry.
  // SetDefault replaces the whole base list and raises the version, but leaves the game's own
  // entry alone.
  nlohmann::json stale = {
      {"_settingVXVersion", "1.2.2"},
      {"_initExample", true},
      {"BaseParameters", {{{"key", "ads_interAdEnable"}, {"value", "false"}, {"type", "Bool"}}}},
      {"Parameters", {{{"key", "mine"}, {"value", "1"}, {"type", "Int"}}}}};
  auto s = RemoteConfigSettings::FromJson(stale);
  s->SetDefault();
  EXPECT_EQ(*s->BaseParameters, RemoteConfigSettings::BaseList());
  EXPECT_EQ(s->_settingVXVersion, "1.2.3");
  ASSERT_EQ(s->Parameters->size(), 1u);
  EXPECT_EQ((*s->Parameters)[0], (CustomParameters{"mine", "1", T::Int}));

  // An edited base list of the current version with its eleven entries stays.
  nlohmann::json edited = s->ToJson();
  // Starts from the repaired settings, so version and entry count are right and only the content
  // differs. That difference alone does not cause a replacement.
  edited["BaseParameters"][0]["value"] = "false";
  auto kept = RemoteConfigSettings::FromJson(edited);
  kept->SetDefault();
  EXPECT_EQ((*kept->BaseParameters)[0].value, "false");

  // Seeding happens once.
  auto fresh = RemoteConfigSettings::FromJson(nlohmann::json::object());
  // An empty object has no example mark, so the examples are filled in.
  fresh->SetDefault();
  EXPECT_EQ(*fresh->Parameters, RemoteConfigSettings::ExampleList());
  // With the mark set, an empty list is taken as the game's choice and is not filled again.
  auto emptied = RemoteConfigSettings::FromJson(
      {{"_initExample", true}, {"Parameters", nlohmann::json::array()}});
  emptied->SetDefault();
  EXPECT_TRUE(emptied->Parameters->empty());
}

// The fetch and apply cycle on a phone.
TEST(RemoteFetchTest, DefaultsArePushedThenTheFirstFetchAppliesItselfAndLaterOnesWait) {
  SdkTestWorld world({PlatformKind::Android, true});
  world.store().SetInt("VX_RatingRequest", 1);
  world.Start();
  world.Step();  // the scene's starts, before the service is ready
  VeltrixRemoteConfig& rc = *world.agent().RemoteConfig;
  int applied = 0;
  // Counts how often listeners are told that values changed; the total goes from 1 for the
  // defaults to 3 at the end.
  rc.isApplyNewDataAction.AddListener([&] { ++applied; });
  EXPECT_FALSE(rc.ApplyRemoteData()) << "the service is not ready yet";
  EXPECT_EQ(world.remote().setDefaultsCount(), 0);

  world.analytics().CompleteChecks(0);
  // A few frames at 60 per second, enough for the wait on the service to end and the defaults to
  // be pushed.
  world.Run(0.06);
  EXPECT_EQ(world.remote().setDefaultsCount(), 1);
  EXPECT_EQ(applied, 1) << "told once the defaults are pushed";
  ASSERT_EQ(world.remote().pendingFetches(), 1u);
  EXPECT_EQ(world.remote().lastCacheSeconds(), 0) << "other_timeOutdatedRP";

  // Set while the fetch is still pending, since the fetch picks these values up when it completes.
  // The new 600 then becomes the cache time of the fetch after it.
  world.remote().remote = {{"sdk_AB", "B"}, {"other_timeOutdatedRP", "600"}};
  world.remote().CompleteFetches();
  EXPECT_EQ(applied, 2) << "the first fetch applies itself";
  EXPECT_EQ(rc.GetValue<std::string>("sdk_AB"), "B");
  EXPECT_EQ(world.remote().pendingFetches(), 1u) << "and the next one starts";
  EXPECT_EQ(world.remote().lastCacheSeconds(), 600);

  world.remote().remote = {{"sdk_AB", "C"}};
  world.remote().CompleteFetches();
  EXPECT_EQ(applied, 2) << "later fetches wait for ApplyRemoteData";
  // The fetch has brought "C", but reads keep giving "B" until it is applied, so values do not
  // change under a running game.
  EXPECT_EQ(rc.GetValue<std::string>("sdk_AB"), "B");
  // Returns true because a finished fetch was waiting; the second call below finds none and
  // returns false.
  EXPECT_TRUE(rc.ApplyRemoteData());
  EXPECT_EQ(applied, 3);
  EXPECT_EQ(rc.GetValue<std::string>("sdk_AB"), "C");
  EXPECT_FALSE(rc.ApplyRemoteData()) << "nothing new";
}

TEST(RemoteFetchTest, ReconnectingStartsAFetch) {
  SdkTestWorld world({PlatformKind::Android, false});
  world.Start();
  world.BringUpServices();
  // Earlier steps may already have fetched, so the count is compared with this value and not with
  // a fixed number.
  int before = world.remote().fetchCount();
  world.net.reachable = true;
  world.Run(1);
  EXPECT_GT(world.remote().fetchCount(), before);
}

TEST(RemoteFetchTest, AFailedAndroidDependencyCheckKeepsDefaultsForTheRun) {
  SdkTestWorld world({PlatformKind::Android, true});
  world.Start();
  // A result other than 0 leaves the service not ready for this run. Nothing is pushed to it, and
  // the read below gets its 2 from the defaults table.
  world.analytics().CompleteChecks(2);
  world.Run(0.2);
  EXPECT_FALSE(world.agent().FirebaseInit->isDone);
  EXPECT_EQ(world.remote().setDefaultsCount(), 0);
  EXPECT_EQ(world.store().GetInt("VX_firebasebFix", 0), 0);
  EXPECT_EQ(world.agent().RemoteConfig->GetValue<int>("rate_levelForRequest"), 2);
}

TEST(RemoteFetchTest, TheTokenIsFetchedOnceAndCached) {
  SdkTestWorld world;
  world.Start();
  VeltrixRemoteConfig& rc = *world.agent().RemoteConfig;
  EXPECT_EQ(rc.GetFirebaseToken(), "scripted-token");
  // The service now has another token, so the unchanged second answer has to come from the cached
  // one.
  world.remote().token = "other";
  EXPECT_EQ(rc.GetFirebaseToken(), "scripted-token");
}

}  // namespace
