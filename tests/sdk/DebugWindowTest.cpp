/*
 * Checks the debug window by tapping its buttons and comparing the rich text it builds, colour
 * tags included. The window exists only in debug mode, which a test reaches either by the tap
 * gesture or by a flag saved in the store before the world starts. The tabs are covered in turn:
 * information, ads log, analytics log and remote parameters. The logs put the newest entry first,
 * so most comparisons look at the start of the text.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Text.h"
#include "sdk/AnalyticsController.h"
#include "sdk/DebugController.h"
#include "sdk/DebugWindow.h"
#include "sdk/SdkTestWorld.h"
#include "sdk/UtilityTools.h"
#include "sdk/VeltrixRemoteConfig.h"

namespace {

using platform::PlatformKind;

// The separator between sections. It must match the window's own text exactly, since the tests
// compare whole passages that contain it.
const std::string kLine = "<color=#E0E0E0><size=32>━━━━━━━━━━━━━━━━━━</size></color>\n";

// A phone in debug mode (saved from an earlier run): the window is made with the agent.
class DebugPhone : public ::testing::Test {
 protected:
  // The world is started here and not in SetUp, so a derived fixture can choose the platform
  // through the argument. The debug flag has to be in the store before Start, because the window
  // is made along with the agent.
  explicit DebugPhone(PlatformKind kind = PlatformKind::Android)
      : store(PreparedStore()), world({kind, true}, store.get()) {
    world.Start();
    world.BringUpServices();
  }
  static std::unique_ptr<platform::MemoryStore> PreparedStore() {
    auto s = platform::CreateMemoryStore();
    s->SetInt("Veltrix_isDebug", 1);
    return s;
  }
  // Relies on the saved debug flag: without it there would be no instance to refer to.
  DebugWindow& window() { return *DebugWindow::Instance(); }
  engine::GameObject& Part(const char* name) {
    engine::GameObject* o = UtilityTools::GetObject(&window().gameObject(), name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Returns a copy, so a text taken earlier does not change when the window rebuilds its own.
  std::string TextOf(const char* name) { return Part(name).GetComponent<engine::Text>()->text; }

  // The order matters: world receives a pointer to the store, so the store is built first and
  // destroyed last.
  std::unique_ptr<platform::MemoryStore> store;
  SdkTestWorld world;
};

class DebugIos : public DebugPhone {
 protected:
  DebugIos() : DebugPhone(PlatformKind::Ios) {}
};

// The gesture is 4, 5 and 6 taps at three places, in that order. Doing it again turns debug mode
// off for the next run but leaves the present window alone.
TEST(DebugWindowGestureTest, TheGestureMakesTheWindowWithItsOpenButton) {
  SdkTestWorld world;
  world.Start();
  EXPECT_EQ(DebugWindow::Instance(), nullptr);
  // One tap is a step with the finger down followed by a step with it up at the same point.
  auto taps = [&](engine::Vector2 at, int n) {
    for (int i = 0; i < n; ++i) {
      world.agent().GestureStep(true, at);
      world.agent().GestureStep(false, at);
    }
  };
  taps({10, 1270}, 4);
  taps({700, 1260}, 5);
  taps({370, 650}, 6);
  world.Step();
  ASSERT_NE(DebugWindow::Instance(), nullptr);
  DebugWindow& w = *DebugWindow::Instance();
  EXPECT_FALSE(w.isOpen()) << "only the open button shows at first";
  EXPECT_EQ(w.BtText->text, "Open");
  // The root object is marked persistent, so the window is not tied to one scene.
  EXPECT_TRUE(w.gameObject().root().persistent());
  taps({10, 1270}, 4);
  taps({700, 1260}, 5);
  taps({370, 650}, 6);
  world.Step();
  EXPECT_EQ(world.scene.FindObjectsOfType<DebugWindow>().size(), 1u)
      << "switched off for the next run; the window stays";
}

TEST_F(DebugPhone, TheOpenButtonAndTheTabs) {
  world.Tap(Part("GN_Open-Close"));
  ASSERT_TRUE(window().isOpen());
  EXPECT_EQ(window().BtText->text, "Close");
  EXPECT_TRUE(Part("GN_InfoWindow").activeSelf());
  EXPECT_FALSE(Part("GN_ConsentFlow").activeSelf()) << "Android has no consent flow";
  // Tabs count from 1 and the window and image arrays from 0, so tab 3 must show entry 2 and hide
  // the other three.
  for (int tab = 1; tab <= 4; ++tab) {
    world.Tap(Part(("GN_Tab_" + std::to_string(tab)).c_str()));
    const char* windows[] = {"GN_InfoWindow", "GN_AdsWindow", "GN_AnalyticsWindow", "GN_RCWindow"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Part(windows[i]).activeSelf(), i == tab - 1) << tab << " " << windows[i];
      EXPECT_EQ(window().tabImages[i]->color,
                i == tab - 1 ? window()._currentTabColor : window()._closeTabColor);
    }
  }
  world.Tap(Part("GN_Open-Close"));
  EXPECT_FALSE(window().isOpen());
  EXPECT_EQ(window().BtText->text, "Open");
}

TEST_F(DebugPhone, TheInformationTabIsRebuiltEverySecondWhileOpen) {
  world.agent().GameLevelNumber(7);
  // Both values are set before the window opens, because the first text is built on opening; this
  // one must appear as "3s".
  AdController::TimerForInter = 3;
  world.Tap(Part("GN_Open-Close"));
  std::string info = TextOf("GN_InfoMainText");
  EXPECT_EQ(info.rfind("\n\n" + kLine, 0), 0u);
  EXPECT_EQ(info.substr(info.size() - kLine.size()), kLine);
  for (const char* line :
       {"<color=#0A202E>Game:</color> Current Level: <color=#AE4600>7</color>\n",
        "<color=#0A202E>Timers:</color> Interval from last Inter: <color=#AE4600>3s</color>\n",
        "<color=#0A202E>Device:</color> Installer Name: "
        "<color=#AE4600>com.android.vending</color>\n",
        "<color=#0A202E>Firebase:</color> Initiated: <color=#AE4600>True</color>\n",
        "<color=#0A202E>Ad:</color> MAX enable: <color=#AE4600>True</color>\n",
        "<color=#0A202E>MAX ID:</color> RV (Android): <color=#AE4600>android-rewarded</color>\n"})
    EXPECT_NE(info.find(line), std::string::npos) << line;
  EXPECT_EQ(info.find("Advertiser tracking"), std::string::npos) << "iOS only";
  EXPECT_EQ(TextOf("GN_FirebaseToken"), "scripted-token");
  world.agent().GameLevelNumber(8);
  // Slightly more than one refresh period, so exactly one rebuild is enough to bring in level 8.
  world.Run(1.05);
  EXPECT_NE(TextOf("GN_InfoMainText").find("Current Level: <color=#AE4600>8<"), std::string::npos);

  world.Tap(Part("GN_CopyToken"));
  EXPECT_EQ(world.scripted().clipboard->text, "scripted-token");
  EXPECT_EQ(TextOf("GN_FirebaseToken"), "COPIED");
  world.Tap(Part("GN_MAXDebugger"));
  EXPECT_EQ(world.mediation().CountCalls("ShowMediationDebugger"), 1);

  world.Tap(Part("GN_Open-Close"));
  world.agent().GameLevelNumber(9);
  // Two refresh periods pass with the window closed, and the text must still lack level 9.
  world.Run(2);
  EXPECT_EQ(TextOf("GN_InfoMainText").find("Current Level: <color=#AE4600>9<"), std::string::npos)
      << "closed: no more refreshes";
}

// A status of 0 makes the flow pending. It is set before the window opens, and the button goes
// away as soon as the flow has been shown.
TEST_F(DebugIos, TheConsentFlowButtonShowsWhileTheFlowIsPending) {
  world.mediation().consentFlowStatus = 0;
  world.Tap(Part("GN_Open-Close"));
  EXPECT_TRUE(Part("GN_ConsentFlow").activeSelf());
  std::string info = TextOf("GN_InfoMainText");
  // The search stops at the colour tag, so the test does not depend on the tracking value itself.
  EXPECT_NE(info.find(">Device:</color> Advertiser tracking: <color=#"), std::string::npos);
  EXPECT_NE(info.find(">Facebook:</color> Advertiser tracking status: <color=#"),
            std::string::npos);
  world.Tap(Part("GN_ConsentFlow"));
  EXPECT_EQ(world.mediation().CountCalls("ShowConsentFlow"), 1);
  EXPECT_FALSE(Part("GN_ConsentFlow").activeSelf()) << "answered";
}

TEST_F(DebugPhone, EveryEventIsListedWithTheServicesThatReceivedIt) {
  // An offset of two hours makes local time differ from universal time, so an entry stamped with
  // the wrong one would not match.
  world.clock.SetLocalOffset(engine::TimeSpan::FromHours(2));
  world.agent().GameLevelNumber(3);
  world.agent().Analytics->EventRewardSuggested("fly_bonus", 0);
  // Numbered 4 because three events were sent while the world started. The time can be read from
  // the clock afterwards, since no simulated time passes between the event and this line.
  const std::string entry =
      "<color=#0A202E>4)</color> Event name: <color=#AE4600>Rewarded_Suggested</color> \n"
      "\t\tPlacement_ID : <color=#AE4600>fly_bonus</color>\n"
      "\t\tLevel_Number : <color=#AE4600>3</color>\n"
      "\t\tAB : <color=#AE4600>Default</color>\n"
      "\t\t<size=40><color=#636363>[Facebook: True | Firebase: True | " +
      world.clock.LocalNow().Format("HH:mm:ss") + "]</color></size>\n\n";
  std::string log = TextOf("GN_AnalytMainText");
  EXPECT_EQ(log.rfind(entry, 0), 0u) << "newest first, after the three start events:\n" << log;
  EXPECT_NE(log.find("Event name: <color=#AE4600>Session_Start<"), std::string::npos);
  EXPECT_TRUE(Part("GN_AlertMark").activeSelf());
  // The mark lights up with the event and goes out by itself, here within 0.55 s.
  world.Run(0.55);
  EXPECT_FALSE(Part("GN_AlertMark").activeSelf());
}

TEST_F(DebugPhone, AnEventThatCannotBeConvertedReachesNeitherServiceAndIsListed) {
  // The start events are removed first, so an empty list later means that this event did not
  // arrive.
  world.analytics().events.clear();
  world.social().events.clear();
  engine::LogCapture log;
  platform::EventParameters p;
  // A number that is not finite makes the whole event fail, not just the parameter: neither
  // service receives it, while the window lists it as "Cannot send event" with both services at
  // False.
  p.Set("Price", std::numeric_limits<float>::quiet_NaN());
  world.agent().Analytics->Event("Shop_Buy", p, 0);
  EXPECT_TRUE(world.analytics().events.empty());
  EXPECT_TRUE(world.social().events.empty());
  EXPECT_TRUE(log.Contains(
      "VeltrixSDK (1.2.3): Cannot send event Shop_Buy: parameter Price is not a finite number"));
  std::string listed = TextOf("GN_AnalytMainText");
  EXPECT_NE(listed.find("Event name: <color=#AE4600>Cannot send event: Shop_Buy</color>"),
            std::string::npos);
  EXPECT_NE(listed.find("[Facebook: False | Firebase: False |"), std::string::npos);
  world.agent().Analytics->Event("Level_Start", std::numeric_limits<float>::infinity());
  EXPECT_TRUE(world.analytics().events.empty()) << "nor a value to sum that is not finite";
}

// BringUpServices is not called, so the event reaches no service. It must be listed all the same,
// marked False for both.
TEST(DebugListingTest, EventsBeforeTheServicesAreReadyAreListedAsNotReceived) {
  auto store = platform::CreateMemoryStore();
  store->SetInt("Veltrix_isDebug", 1);
  SdkTestWorld world({PlatformKind::Android, true}, store.get());
  world.Start();
  world.agent().Analytics->EventLevelStart(0);
  std::string log = DebugWindow::Instance()->AnalytMainText->text;
  EXPECT_NE(log.find("Level_Start"), std::string::npos);
  EXPECT_NE(log.find("[Facebook: False | Firebase: False |"), std::string::npos);
  EXPECT_TRUE(world.analytics().events.empty());
}

TEST_F(DebugPhone, TheAdsLogNumbersItsEntriesNewestFirstAndKeepsTheLatest) {
  world.mediation().Fire([](auto& l) { l.OnInterstitialLoaded("android-interstitial"); });
  world.mediation().Fire([](auto& l) { l.OnBannerAdClicked("android-banner"); });
  std::string log = TextOf("GN_AdsMainText");
  // The counter holds the number of the next entry, so after two entries the first of them is the
  // counter minus 2. With a counter of 7 the text starts with 6, the banner, followed by 5, the
  // interstitial.
  int first = window().countAdsLog - 2;
  EXPECT_EQ(log.rfind("<color=#0A202E>" + std::to_string(first + 1) +
                          ")</color> Banner: Clicked\n\n<color=#0A202E>" + std::to_string(first) +
                          ")</color> Interstitial: Ready\n\n",
                      0),
            0u)
      << log;
  // Five entries more than the log holds, so the oldest must have been dropped whatever was in it
  // before.
  for (size_t i = 0; i < DebugWindow::kLogEntries + 5; ++i) window().UpdateAdsLog("line");
  log = TextOf("GN_AdsMainText");
  size_t entries = 0;
  // Each entry has this marker once, right after its number, so counting markers counts entries.
  for (size_t at = log.find(")</color> "); at != std::string::npos;
       at = log.find(")</color> ", at + 1))
    ++entries;
  EXPECT_EQ(entries, DebugWindow::kLogEntries);
}

TEST_F(DebugPhone, TheRemoteTabListsEveryKnownParameterAndFlagsTheOnesThatDoNotConvert) {
  // Three kinds of value: a word where a number is needed, a value that converts, and a key that
  // no list contains.
  world.remote().remote["ads_minGameLevelForInterAd"] = "three";
  world.remote().remote["sdk_AB"] = "B";
  world.remote().remote["unlisted_key"] = "1";
  world.remote().CompleteFetches();  // the first fetch of the run, applied as it arrives
  world.Tap(Part("GN_Open-Close"));
  world.Tap(Part("GN_Tab_4"));
  world.Tap(Part("GN_UpdateButton"));
  EXPECT_EQ(TextOf("GN_UpdateMainText"), "Request...");
  // Read before the answer arrives, because a completed fetch raises the counter by one.
  int updates = window()._countUpdate;
  world.remote().CompleteFetches();
  EXPECT_EQ(TextOf("GN_UpdateMainText"), "UPDATED");
  EXPECT_EQ(window()._countUpdate, updates + 1);
  // The button text returns to its starting words about a second after the update.
  world.Run(1.05);
  EXPECT_EQ(TextOf("GN_UpdateMainText"), "Request data");

  std::string tab = TextOf("GN_RCMainText");
  EXPECT_EQ(tab.rfind("<size=\"50\"><color=#0A202E>Current A\\B:</color> <color=#AE4600>B</color>"
                      "</size>\n<color=#0A202E>Update count:</color> <color=#AE4600>" +
                          std::to_string(updates + 1) + "</color>\n" + kLine,
                      0),
            0u)
      << tab;
  // In the service's order (its defaults arrive sorted by name).
  EXPECT_NE(tab.find("<color=#0A202E>2)</color> ads_interAdEnable:  <color=#AE4600>True</color>\n"),
            std::string::npos);
  // "three" cannot become a number, so the entry turns into an error block that names the
  // parameter and gives the default of 0 now in use. Separators before and after set it apart from
  // the other entries.
  const std::string error =
      kLine +
      "<color=#0A202E>3)</color> <size=55><color=#AE4600>!!!</color></size> Error<color=#AE4600> "
      "ads_minGameLevelForInterAd</color>: fix name or value.\n\t\t\tDefault value is "
      "used:<color=#AE4600> 0</color>\n" +
      kLine;
  EXPECT_NE(tab.find(error), std::string::npos) << tab;
  // Number 1 occurs twice because the tab joins two lists, the SDK's and the game's, each with its
  // own numbering.
  size_t firsts = 0;
  for (size_t at = tab.find("<color=#0A202E>1)</color> "); at != std::string::npos;
       at = tab.find("<color=#0A202E>1)</color> ", at + 1))
    ++firsts;
  EXPECT_EQ(firsts, 2u) << "the game's list counts from 1 again";
  EXPECT_EQ(tab.find("unlisted_key"), std::string::npos) << "only parameters of the lists";
}

// On the desktop the update starts no fetch. The button shows a notice instead and returns to its
// usual text after about a second, as it does after a real update.
TEST(DebugUpdateTest, OffPhonesThereIsNothingToFetch) {
  auto store = platform::CreateMemoryStore();
  store->SetInt("Veltrix_isDebug", 1);
  SdkTestWorld world({PlatformKind::Desktop, true}, store.get());
  world.Start();
  world.Step();
  DebugWindow& w = *DebugWindow::Instance();
  w.UpdateData();
  EXPECT_EQ(w.UpdateMainText->text, "Phones only");
  world.Run(1.05);
  EXPECT_EQ(w.UpdateMainText->text, "Request data");
}

}  // namespace
