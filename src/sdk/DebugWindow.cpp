/*
 * Builds the texts of a diagnostic window and wires its buttons. Awake finds the elements and adds
 * listeners, Start sets the closed look, and OnDestroy removes the listeners held by the agent's
 * objects. Ad log lines and analytics events are pushed in and redraw their tab at once, even
 * while the window is closed. The information tab is instead pulled by a task that runs while the
 * window is open, and the remote tab is rebuilt on opening and when new values are applied. Long
 * texts go through SetScrolledText, which also sizes the scroll content.
 */
#include "sdk/DebugWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/Scene.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/MediationSdk.h"
#include "platform/PlatformInfo.h"
#include "platform/RemoteConfigService.h"
#include "platform/SocialSdk.h"
#include "sdk/AdController.h"
#include "sdk/AppsFlyerController.h"
#include "sdk/FacebookController.h"
#include "sdk/FirebaseController.h"
#include "sdk/RemoteConfigSettings.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

namespace {

// The windows and the buttons share one index with tabWindows, tabImages and OpenTab, so a window
// and its button must keep the same position. Another tab needs the 4 changed in the arrays and in
// the loops alike.
constexpr const char* kTabWindows[4] = {"GN_InfoWindow", "GN_AdsWindow", "GN_AnalyticsWindow",
                                        "GN_RCWindow"};
constexpr const char* kTabButtons[4] = {"GN_Tab_1", "GN_Tab_2", "GN_Tab_3", "GN_Tab_4"};
constexpr const char* kIdleUpdateText = "Request data";

// The pattern with {0}, {1}, ... replaced by the values, in one pass (a value that holds such a
// mark stays as it is).
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A mark is exactly three characters, so only {0} to {9} are read. The pattern "{0}) {1}" with
    // the values "3" and "{0}" gives "3) {0}", because the output is not scanned again.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
      auto index = static_cast<size_t>(pattern[i + 1] - '0');
      // A digit without a value falls through to the plain copy: {5} with two values stays {5} in
      // the output.
      if (index < values.size()) {
        out += *(values.begin() + index);
        // Skips the digit and the closing brace; the loop's own step skips the opening one.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string Flag(bool value) { return engine::ToText(value); }

std::string DefaultText(const VeltrixRemoteConfig::DefaultValue& value) {
  if (const auto* f = std::get_if<float>(&value)) return engine::ToText(*f);
  if (const auto* i = std::get_if<int>(&value)) return engine::ToText(*i);
  // std::get throws when the variant holds something else, so a further alternative in
  // DefaultValue needs its own branch above.
  return std::get<std::string>(value);
}

// A service text read as a parameter type, as its text; none when it does not convert.
std::optional<std::string> AsType(const std::string& text, std::string_view type) {
  // The text is parsed and printed again, so the tab shows the value as its type reads it. Case
  // does not matter for a Bool: "TRUE" and "true" give the same result, while "1" gives none.
  if (type == "Bool") {
    std::string lower = text;
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return Flag(true);
    if (lower == "false") return Flag(false);
    return std::nullopt;
  }
  if (type == "Int") {
    if (auto v = engine::ParseInt(text)) return engine::ToText(*v);
    return std::nullopt;
  }
  if (type == "Float") {
    if (auto v = engine::ParseFloat(text)) return engine::ToText(*v);
    return std::nullopt;
  }
  // Other type names, "String" among them, take the text as it is and so cannot fail to convert.
  return text;
}

// How tall a rich text of `baseSize` runs when laid out `width` units wide: its lines at 1.2 times
// their largest size, long lines wrapped at an average glyph width. The scroll views size their
// content with it; erring long only leaves room at the bottom.
float EstimatedHeight(const engine::Text& text, float width) {
  float height = 0, lineSize = 0, lineWidth = 0;
  auto endLine = [&](int fallbackSize) {
    // An empty line has no glyph to set lineSize, so it takes the size of the run that holds its
    // line break.
    float size = lineSize > 0 ? lineSize : static_cast<float>(fallbackSize);
    // An empty line still counts as one row, and the divisor is kept at 1 or more so that a zero
    // width cannot divide by zero.
    float rows = std::max(1.0f, std::ceil(lineWidth / std::max(1.0f, width)));
    height += rows * size * 1.2f;
    lineSize = lineWidth = 0;
  };
  int lastSize = text.fontSize;
  for (const engine::RichText::Run& run : text.Runs()) {
    lastSize = run.size;
    for (char c : run.text) {
      if (c == '\n') {
        endLine(run.size);
        continue;
      }
      if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
      lineSize = std::max(lineSize, static_cast<float>(run.size));
      // A glyph counts as 0.6 of its size and a tab as four glyphs. A line of 100 letters at size
      // 40 is 100 * 24 = 2400 wide; in a width of 1000 that makes 3 rows, and 3 * 40 * 1.2 = 144
      // units of height.
      lineWidth += static_cast<float>(run.size) * (c == '\t' ? 2.4f : 0.6f);
    }
  }
  // The last line has no break after it and is closed here. A text that ends in a line break
  // therefore gets one more row, and a text without runs gets one row at its own font size.
  endLine(lastSize);
  return height;
}

// Sets the text and makes its rectangle (the content of a scroll view) as tall as the text.
void SetScrolledText(engine::Text* text, std::string value) {
  if (!text) return;
  text->text = std::move(value);
  engine::RectTransform* rect = text->gameObject().rectTransform();
  if (!rect) return;
  float width = rect->size().x;
  // A rectangle that has no width yet is measured as if it were 1000 wide; dividing by its real
  // width would put nearly every glyph on its own row.
  float height = EstimatedHeight(*text, width > 0 ? width : 1000);
  // The horizontal part is written back unchanged, so only the height follows the text.
  rect->SetSizeDelta({rect->sizeDelta().x, std::max(height, 1.0f)});
}

}  // namespace

void DebugWindow::Awake() {
  engine::GameObject* self = &gameObject();
  // A missing text is logged and left null instead of ending Awake. The methods that write to the
  // texts test for null, so one absent element costs only its own display.
  auto text = [self](std::string_view name) -> engine::Text* {
    engine::GameObject* o = UtilityTools::GetObject(self, name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    if (!t) engine::Log::Error(Veltrix::Tag() + "): DebugWindow has no text " + std::string(name));
    return t;
  };
  MainWindow = UtilityTools::GetObject(self, "GN_Window");
  AlertMark = UtilityTools::GetObject(self, "GN_AlertMark");
  MainText = text("GN_RCMainText");
  VersionText = text("GN_VersionText");
  BtText = text("GN_BtText");
  InfoMainText = text("GN_InfoMainText");
  AdsMainText = text("GN_AdsMainText");
  AnalytMainText = text("GN_AnalytMainText");
  FirebaseToken = text("GN_FirebaseToken");
  UpdateMainText = text("GN_UpdateMainText");
  consentFlowButton = UtilityTools::GetObject(self, "GN_ConsentFlow");
  for (int i = 0; i < 4; ++i) {
    tabWindows[i] = UtilityTools::GetObject(self, kTabWindows[i]);
    engine::GameObject* tab = UtilityTools::GetObject(self, kTabButtons[i]);
    tabImages[i] = tab ? tab->GetComponent<engine::Image>() : nullptr;
    if (!tabWindows[i] || !tab)
      engine::Log::Error(Veltrix::Tag() + "): DebugWindow has no tab " + kTabButtons[i]);
  }
  Register(*this);

  if (VeltrixAgent* agent = VeltrixAgent::Instance(); agent && agent->SettingsRemoteConfig) {
    const RemoteConfigSettings& settings = *agent->SettingsRemoteConfig;
    // The base list goes first and emplace keeps an existing entry, so a key found in both lists
    // keeps the type from the base list. ListParameters skips keys that are not recorded here, so
    // the agent's parameter lists have to be ready when this runs.
    for (const auto* list : {&settings.BaseParameters, &settings.Parameters})
      if (*list)
        for (const CustomParameters& p : **list)
          _defaultParameters.emplace(p.key, std::string(ParametersTypeName(p.type)));
  }
  scene().DontDestroyOnLoad(gameObject().root());

  // The listeners hold a Ref and look the window up on each call, so a press or an event that
  // comes after the window is gone does nothing.
  engine::Ref<DebugWindow> me = this;
  auto bind = [&](std::string_view name, void (DebugWindow::*action)()) {
    UtilityTools::BindRelease(self, name, [me, action] {
      if (DebugWindow* w = me.Get()) (w->*action)();
    });
  };
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* tab = UtilityTools::GetObject(self, kTabButtons[i]);
    // The index is captured by value, so each button keeps its own tab number after the loop has
    // moved on.
    if (auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([me, i] {
        if (DebugWindow* w = me.Get()) w->OpenTab(i);
      });
  }
  bind("GN_Open-Close", &DebugWindow::CloseOpenWindow);
  bind("GN_UpdateButton", &DebugWindow::UpdateData);
  bind("GN_MAXDebugger", &DebugWindow::MAXDebugger);
  bind("GN_CopyToken", &DebugWindow::CopyFirebaseToken);
  bind("GN_ConsentFlow", &DebugWindow::RequestConsentFlow);
  if (VeltrixAgent* agent = VeltrixAgent::Instance())
    if (AdController* ads = agent->Ads.Get())
      adsListener_ = ads->debugAdsLogAction.AddListener([me](const std::string& line) {
        if (DebugWindow* w = me.Get()) w->UpdateAdsLog(line);
      });
  // Brings windows and button colours into one consistent state, with only the first tab shown.
  OpenTab(0);
}

void DebugWindow::Start() {
  // The window starts inactive, so the first press of the open button finds it closed and opens
  // it.
  if (engine::GameObject* window = MainWindow.Get()) window->SetActive(false);
  if (BtText) BtText->text = "Open";
  VeltrixAgent* agent = VeltrixAgent::Instance();
  if (agent && agent->RemoteConfig) {
    engine::Ref<DebugWindow> me = this;
    // This listener is how the answer to UpdateData returns: applied values call isUpdate, which
    // redraws the remote tab.
    remoteListener_ = agent->RemoteConfig->isApplyNewDataAction.AddListener([me] {
      if (DebugWindow* w = me.Get()) w->isUpdate();
    });
  }
  if (engine::Text* version = VersionText.Get()) {
    std::string app = agent ? agent->services().platformInfo().appVersion() : std::string();
    version->text = "<color=#" + _color_3 + ">Veltrix:</color> v" +
                    std::string(Veltrix::VeltrixVersion) + "<color=#" + _color_3 +
                    ">\nApp:</color> v" + app;
  }
  if (UpdateMainText) UpdateMainText->text = kIdleUpdateText;
  AlertMarkHide();
}

// Both listeners sit in objects reached through the agent, which may already be gone, so each
// owner is tested before its listener is removed by the number kept from AddListener.
void DebugWindow::OnDestroy() {
  if (VeltrixAgent* agent = VeltrixAgent::Instance()) {
    if (agent->RemoteConfig)
      agent->RemoteConfig->isApplyNewDataAction.RemoveListener(remoteListener_);
    if (AdController* ads = agent->Ads.Get()) ads->debugAdsLogAction.RemoveListener(adsListener_);
  }
  Deregister(*this);
}

bool DebugWindow::isOpen() const {
  const engine::GameObject* window = MainWindow.Get();
  return window && window->activeSelf();
}

void DebugWindow::OpenTab(int tab) {
  for (int i = 0; i < 4; ++i) {
    if (engine::GameObject* w = tabWindows[i].Get()) w->SetActive(i == tab);
    if (engine::Image* image = tabImages[i].Get())
      image->color = i == tab ? _currentTabColor : _closeTabColor;
  }
}

void DebugWindow::CloseOpenWindow() {
  engine::GameObject* window = MainWindow.Get();
  if (!window) return;
  // The active state of the window is the only record of whether it is open; `open` is the state
  // after this press.
  bool open = !window->activeSelf();
  window->SetActive(open);
  if (BtText) BtText->text = open ? "Close" : "Open";
  CheckConsentFlowButton();
  if (!open) {
    // RefreshInfo never ends by itself, so closing has to stop it. refreshing_ tells whether
    // refresh_ names a running task and keeps a second loop from being started.
    if (refreshing_) StopTask(refresh_);
    refreshing_ = false;
    return;
  }
  if (!refreshing_) {
    refreshing_ = true;
    refresh_ = StartTask(RefreshInfo());
  }
  AlertMarkHide();
  // The one-second loop does not cover the remote tab, so it is brought up to date here.
  RefreshRemoteTab();
}

engine::Task DebugWindow::RefreshInfo() {
  for (;;) {
    RefreshInfoTab();
    co_await engine::RealSeconds(1);
  }
}

void DebugWindow::CheckConsentFlowButton() {
  engine::GameObject* button = consentFlowButton.Get();
  if (!button) return;
  VeltrixAgent* agent = VeltrixAgent::Instance();
  // The status is asked for anew on each press of the open button and after a consent request, so
  // the button disappears at the next check once the status is no longer 0.
  bool show = agent && agent->services().platformInfo().kind() == platform::PlatformKind::Ios &&
              agent->services().mediation().ConsentFlowStatus() == 0;
  button->SetActive(show);
}

void DebugWindow::RequestConsentFlow() {
  if (VeltrixAgent* agent = VeltrixAgent::Instance())
    agent->services().mediation().ShowConsentFlow();
  CheckConsentFlowButton();
}

void DebugWindow::CopyFirebaseToken() {
  VeltrixAgent* agent = VeltrixAgent::Instance();
  if (!agent || !agent->RemoteConfig) return;
  agent->services().clipboard().SetText(agent->RemoteConfig->GetFirebaseToken());
  // The note is short-lived: the next pass of the refresh loop writes the token back over it.
  if (FirebaseToken) FirebaseToken->text = "COPIED";
}

void DebugWindow::MAXDebugger() {
  if (VeltrixAgent* agent = VeltrixAgent::Instance())
    agent->services().mediation().ShowMediationDebugger();
}

void DebugWindow::UpdateData() {
  VeltrixAgent* agent = VeltrixAgent::Instance();
  if (!agent || !agent->RemoteConfig) return;
  // The fetch needs a finished Firebase start; FirebaseInit may also still be null, which counts
  // as not ready.
  bool ready = agent->FirebaseInit && agent->FirebaseInit->isDone;
  if (UtilityTools::isSupportedPlayer() && ready) {
    if (UpdateMainText) UpdateMainText->text = "Request...";
    agent->RemoteConfig->GetRemoteDataAsync(true);
    return;
  }
  // Nothing can be fetched (off phones the values are the defaults): say so, not "Request..." for
  // ever.
  if (UpdateMainText) UpdateMainText->text = ready ? "Phones only" : "Not ready";
  // Only the newest message may be reset. With messages at 0 and 0.6 seconds, the first timer
  // fires at 1.0 holding 1 while the counter is 2, and does nothing; the second fires at 1.6 and
  // restores the idle text. isUpdate shares this counter, so the two methods respect each other's
  // messages.
  int mine = ++updateTexts_;
  Invoke(1, [this, mine] {
    if (mine == updateTexts_ && UpdateMainText) UpdateMainText->text = kIdleUpdateText;
  });
}

void DebugWindow::isUpdate() {
  if (UpdateMainText) UpdateMainText->text = "UPDATED";
  // Raised before the redraw, because RemoteText prints the count.
  ++_countUpdate;
  RefreshRemoteTab();
  int mine = ++updateTexts_;
  Invoke(1, [this, mine] {
    if (mine == updateTexts_ && UpdateMainText) UpdateMainText->text = kIdleUpdateText;
  });
}

void DebugWindow::ShowLog(engine::Text* text, const std::deque<std::string>& entries) {
  std::string all;
  // Entries carry their own line breaks, so they are joined without a separator. The whole text is
  // rebuilt and measured again for each new entry, which kLogEntries keeps bounded.
  for (const std::string& e : entries) all += e;
  SetScrolledText(text, std::move(all));
}

void DebugWindow::UpdateAdsLog(std::string_view textLog) {
  adsEntries_.push_front("<color=#" + _color_3 + ">" + std::to_string(countAdsLog) + ")</color> " +
                         std::string(textLog) + "\n\n");
  // Trimmed after the push: with 100 entries held, adding number 101 drops number 1 from the back,
  // and the log reads from 101 down to 2.
  if (adsEntries_.size() > kLogEntries) adsEntries_.pop_back();
  ++countAdsLog;
  ShowLog(AdsMainText.Get(), adsEntries_);
}

void DebugWindow::UpdateAnalytics(std::string_view name, float valueToSum,
                                  const Parameters* parameters, bool isFB, bool isFirebase) {
  (void)valueToSum;  // the services' sum; the log shows the event's parameters
  AlertMarkShow();
  // The marks follow the order of the value list, not their place in the pattern: {3} comes first
  // in the text and takes the label colour. The event name goes in as a value, so braces in it
  // stay as they are.
  std::string entry = Fill("<color=#{3}>{0})</color> Event name: <color=#{1}>{2}</color> \n",
                           {std::to_string(countEvent), _color, name, _color_3});
  // A null pointer means an event without parameters; the entry then has only its heading and its
  // footnote.
  if (parameters)
    for (const auto& [key, value] : parameters->entries())
      entry += Fill("\t\t{0} : <color=#{1}>{2}</color>\n",
                    {key, _color, platform::EventValueText(value)});
  // Without an agent there is no clock to ask, and the time in the footnote stays empty.
  std::string now;
  if (VeltrixAgent* agent = VeltrixAgent::Instance())
    now = agent->services().clock().LocalNow().Format("HH:mm:ss");
  entry += Fill("\t\t<size=40><color=#{3}>[Facebook: {0} | Firebase: {1} | {2}]</color></size>\n",
                {Flag(isFB), Flag(isFirebase), now, _color_2});
  entry += "\n";
  analyticsEntries_.push_front(std::move(entry));
  if (analyticsEntries_.size() > kLogEntries) analyticsEntries_.pop_back();
  ++countEvent;
  ShowLog(AnalytMainText.Get(), analyticsEntries_);
}

void DebugWindow::AlertMarkShow() {
  if (engine::GameObject* mark = AlertMark.Get()) mark->SetActive(true);
  // Each show restarts the half second: with events at 0 and 0.3 seconds, the timer at 0.5 is
  // outdated and the mark goes out at 0.8.
  int mine = ++alertShows_;
  Invoke(0.5f, [this, mine] {
    if (mine == alertShows_) AlertMarkHide();
  });
}

void DebugWindow::AlertMarkHide() {
  if (engine::GameObject* mark = AlertMark.Get()) mark->SetActive(false);
}

void DebugWindow::RefreshInfoTab() {
  VeltrixAgent* agent = VeltrixAgent::Instance();
  if (!agent) return;
  // The token is read again on each pass, so one that arrives while the window is open appears
  // without reopening it.
  if (FirebaseToken && agent->RemoteConfig)
    FirebaseToken->text = agent->RemoteConfig->GetFirebaseToken();
  SetScrolledText(InfoMainText.Get(), InfoText());
}

std::string DebugWindow::InfoText() const {
  VeltrixAgent* agent = VeltrixAgent::Instance();
  if (!agent || !agent->Settings) return {};
  const VeltrixSettings& s = *agent->Settings;
  const SdkServices& services = agent->services();
  bool ios = services.platformInfo().kind() == platform::PlatformKind::Ios;
  AdController* ads = agent->Ads.Get();
  const FacebookController* fb = agent->FacebookInit.get();

  std::string out = "\n\n" + _line;
  // The lambda writes the colour codes between fixed pieces of tag. A label must therefore begin
  // with the bracket that closes the first colour tag and end just where the value's colour code
  // belongs; otherwise the tags of that line break. The end text, such as the "s" for seconds,
  // falls inside the value's colour.
  auto line = [&](std::string_view label, const std::string& value, std::string_view end = "") {
    out += "<color=#" + _color_3 + std::string(label) + _color + ">" + value + std::string(end) +
           "</color>\n";
  };
  line(">Timers:</color> Interval from last Inter: <color=#",
       engine::ToText(AdController::TimerForInter), "s");
  line(">Timers:</color> Interval from last RV: <color=#",
       engine::ToText(AdController::TimerFromLastRV), "s");
  out += _line;
  line(">Game:</color> Current Level: <color=#", engine::ToText(agent->GameLevelNumber()));
  out += _line;
  line(">SDK:</color> Token: <color=#", Flag(!s.Token.empty()));
  line(">SDK:</color> Token receipt UTC time: <color=#", s.TokenTime);
  out += _line;
  std::string installer = services.platformInfo().installerStore();
  line(">Device:</color> Internet connection: <color=#", Flag(AdController::isInternetConnection));
  line(">Device:</color> Bundle ID: <color=#", services.platformInfo().bundleId());
  line(">Device:</color> Installer Name: <color=#", installer.empty() ? "unknown" : installer);
  // The line says "not need" when the controller is missing or tracking status 0 has cleared
  // isNeedTracking; otherwise it shows the current choice. The Facebook line further down shows
  // isFBTracking, the value the SDK last accepted, so the two can differ while SetTracking is
  // retrying.
  if (ios)
    line(">Device:</color> Advertiser tracking: <color=#",
         fb && fb->isNeedTracking ? Flag(fb->isTracking) : std::string("not need"));
  out += _line;
  line(">Facebook:</color> Initiated: <color=#", Flag(fb && fb->isDone));
  line(">Facebook:</color> App ID: <color=#", services.social().AppId());
  if (ios)
    line(">Facebook:</color> Advertiser tracking status: <color=#", Flag(fb && fb->isFBTracking));
  out += _line;
  line(">Firebase:</color> Initiated: <color=#",
       Flag(agent->FirebaseInit && agent->FirebaseInit->isDone));
  line(">Firebase:</color> iOS Setting: <color=#", Flag(s.FirebaseIOSEnabled));
  line(">Firebase:</color> Android Setting: <color=#", Flag(s.FirebaseAndroidEnabled));
  out += _line;
  line(">AppsFlyer:</color> Token enabled: <color=#", Flag(s.AppsflyerEnabled));
  line(">AppsFlyer:</color> Initiated: <color=#",
       Flag(agent->AppsFlyerInit && agent->AppsFlyerInit->isDone));
  line(">AppsFlyer:</color> Apple ID: <color=#", s.AppleID);
  // Only whether a key is set is shown, not the key itself; the Token line above does the same.
  line(">AppsFlyer:</color> Dev Key: <color=#", Flag(!s.AppsflyerDevKey.empty()));
  out += _line;
  line(">Ad:</color> MAX enable: <color=#", Flag(ads && ads->isMaxDone()));
  line(">Ad:</color> Banner enable: <color=#", Flag(ads && ads->isBanner));
  line(">Ad:</color> Inter Available: <color=#", Flag(ads && ads->isAvailableInterstitial()));
  line(">Ad:</color> Reward Available: <color=#", Flag(ads && ads->isRewardAvailableFromEvent));
  out += _line;
  line(">MAX ID:</color> RV (iOS): <color=#", s.MaxIOS_RV);
  line(">MAX ID:</color> Inter (iOS): <color=#", s.MaxIOS_Inter);
  line(">MAX ID:</color> Banner (iOS): <color=#", s.MaxIOS_Banner);
  out += _line;
  line(">MAX ID:</color> RV (Android): <color=#", s.MaxAndroid_RV);
  line(">MAX ID:</color> Inter (Android): <color=#", s.MaxAndroid_Inter);
  line(">MAX ID:</color> Banner (Android): <color=#", s.MaxAndroid_Banner);
  out += _line;
  line(">AdMob ID (iOS):</color> <color=#", s.AdmobIOS);
  line(">AdMob ID (Android):</color> <color=#", s.AdmobAndroid);
  out += _line;
  line(">GDPR:</color> Privacy Policy: <color=#", s.PrivacyPolicy);
  out += _line;
  line(">Veltrix:</color> Agent init ID: <color=#",
       std::to_string(agent->gameObject().instanceId()));
  out += _line;
  return out;
}

void DebugWindow::RefreshRemoteTab() { SetScrolledText(MainText.Get(), RemoteText()); }

std::string DebugWindow::RemoteText() {
  VeltrixAgent* agent = VeltrixAgent::Instance();
  // ListParameters uses the agent and its RemoteConfig without testing them, so this check has to
  // come before those calls.
  if (!agent || !agent->RemoteConfig) return {};
  std::string out = "<size=\"50\"><color=#" + _color_3 + ">Current A\\B:</color> <color=#" +
                    _color + ">" + agent->RemoteConfig->GetValue<std::string>("sdk_AB") +
                    "</color></size>\n";
  out += Fill("<color=#" + _color_3 + ">Update count:</color> <color=#{0}>{1}</color>\n",
              {_color, std::to_string(_countUpdate)});
  // The keys are split by list so that base and game parameters appear as two blocks, each
  // numbered from 1.
  std::vector<std::string> base, game;
  if (const RemoteConfigSettings* settings = agent->SettingsRemoteConfig.get()) {
    if (settings->BaseParameters)
      for (const CustomParameters& p : *settings->BaseParameters) base.push_back(p.key);
    if (settings->Parameters)
      for (const CustomParameters& p : *settings->Parameters) game.push_back(p.key);
  }
  out += _line + ListParameters(base) + _line + ListParameters(game) + _line;
  return out;
}

std::string DebugWindow::ListParameters(const std::vector<std::string>& listKeys) {
  VeltrixAgent* agent = VeltrixAgent::Instance();
  const platform::RemoteConfigService& service = agent->services().remoteConfig();
  const auto& defaults = agent->RemoteConfig->DefaultsValue();
  std::string out;
  int number = 1;
  // The order is that of the service, and a key it does not report is not listed, even if the
  // settings name it.
  for (const std::string& key : service.Keys()) {
    auto type = _defaultParameters.find(key);
    if (type == _defaultParameters.end()) continue;
    if (std::find(listKeys.begin(), listKeys.end(), key) == listKeys.end()) continue;
    // Counted only after both filters, so the shown numbers have no gaps; an entry with an error
    // takes a number too.
    std::string n = std::to_string(number++);
    // A value that does not fit its declared type, such as "abc" for an "Int", gives no text and
    // falls through to the error entry below.
    if (auto value = AsType(service.GetValue(key), type->second)) {
      out += Fill("<color=#{4}>{0})</color> {1}:  <color=#{2}>{3}</color>\n",
                  {n, key, _color, *value, _color_3});
      continue;
    }
    auto fallback = defaults.find(key);
    // A key without a default shows "none", so the entry is still printed.
    std::string shown = fallback != defaults.end() ? DefaultText(fallback->second) : "none";
    out += _line;
    out += Fill(
        "<color=#{4}>{0})</color> <size=55><color=#{1}>!!!</color></size> Error<color=#{1}> "
        "{2}</color>: fix name or value.\n\t\t\tDefault value is used:<color=#{1}> {3}</color>\n",
        {n, _color, key, shown, _color_3});
    out += _line;
  }
  return out;
}
