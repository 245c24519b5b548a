#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "platform/EventParameters.h"

// The SDK's debug window, made from the template "Debug/DebugWindow" while the SDK's debug mode is
// on (the hidden gesture, allowed by the remote bool "debug_WindowEnable"); one instance, kept
// through scene loads. A small open button stays on screen; the window itself shows the SDK's
// state on four tabs: information (rebuilt every second while open), the ad controller's log, the
// analytics log (every event with its parameters and which services received it) and the remote
// parameters with their current values. Its buttons fetch remote values, open the mediation SDK's
// debugger, copy the installation token to the clipboard and, on iOS, run the SDK's consent flow.
// The texts use the rich-text colour and size tags. Elements are found by name when it is created;
// its buttons answer the release of a press (the pointer release relay).
class DebugWindow : public engine::Component, public engine::RegisteredSingleton<DebugWindow> {
 public:
  using Parameters = platform::EventParameters;

  static DebugWindow* Instance() { return instance(); }
  // The logs keep this many of their newest entries (their numbering goes on).
  static constexpr size_t kLogEntries = 100;

  engine::Ref<engine::GameObject> MainWindow, AlertMark;
  engine::Ref<engine::Text> MainText, VersionText, BtText, InfoMainText, AdsMainText,
      AnalytMainText, FirebaseToken, UpdateMainText;
  std::array<engine::Ref<engine::GameObject>, 4> tabWindows;
  std::array<engine::Ref<engine::Image>, 4> tabImages;
  engine::Ref<engine::GameObject> consentFlowButton;

  // Every remote parameter of the base and game lists, with its type name ("Float", "Int",
  // "Bool", "String").
  std::map<std::string, std::string, std::less<>> _defaultParameters;
  const std::string _color = "AE4600";    // values
  const std::string _color_2 = "636363";  // footnotes
  const std::string _color_3 = "0A202E";  // labels
  const std::string _line = "<color=#E0E0E0><size=32>━━━━━━━━━━━━━━━━━━</size></color>\n";
  const engine::Color _currentTabColor{0.9528302f, 0.7174087f, 0.1932627f, 1};
  const engine::Color _closeTabColor{0.4307583f, 0.6316947f, 0.754717f, 1};
  int _countUpdate = 0;
  int countAdsLog = 1;
  int countEvent = 1;

  bool isOpen() const;
  // Shows the tab window `tab` (0 to 3) and colours the tab buttons.
  void OpenTab(int tab);
  void CloseOpenWindow();
  void CheckConsentFlowButton();
  void RequestConsentFlow();
  void CopyFirebaseToken();
  void MAXDebugger();
  // Fetches remote values and applies them when they arrive.
  void UpdateData();
  // New remote values were applied.
  void isUpdate();
  // An entry of the ad controller's log, newest first.
  void UpdateAdsLog(std::string_view textLog);
  // An entry of the analytics log, newest first: the event's name without its prefix, its
  // parameters, whether each service received it.
  void UpdateAnalytics(std::string_view name, float valueToSum, const Parameters* parameters,
                       bool isFB, bool isFirebase);
  void AlertMarkShow();
  void AlertMarkHide();

  // The tab texts as they are built.
  std::string InfoText() const;
  std::string RemoteText();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task RefreshInfo();
  void RefreshInfoTab();
  void RefreshRemoteTab();
  std::string ListParameters(const std::vector<std::string>& listKeys);
  void ShowLog(engine::Text* text, const std::deque<std::string>& entries);

  engine::TaskHandle refresh_{};
  bool refreshing_ = false;
  std::deque<std::string> adsEntries_, analyticsEntries_;
  int alertShows_ = 0;
  int updateTexts_ = 0;
  int remoteListener_ = 0;
  int adsListener_ = 0;
};
