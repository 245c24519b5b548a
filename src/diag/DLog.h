#pragma once

#include <memory>
#if __has_include(<source_location>)
#include <source_location>
#endif
#include <string>
#include <string_view>
#include <vector>

#include "diag/DLogValue.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The coloured debug log: single lines to the engine's log wrapped in rich-text colour tags, and
// the registry of debug values. One DLog object lives in the scene; the prints are static and
// need none, except that registration and stack captures go through the scene's DLog.
// Every frame it counts down to the next registry clean-up and closes an open stack capture.
// A found singleton that never destroys a second DLog: the first one found is the instance.
class DLog : public engine::Component, public engine::FoundSingleton<DLog> {
 public:
  using Value = std::shared_ptr<DLogValue>;

  std::unique_ptr<std::vector<Value>> m_scriptsToDebug;  // created on first registration
  float m_internalTime = 1;
  float m_internalTimer = 0;
  bool m_isGenerateStackActive = false;
  std::vector<std::string> m_stackTrace;

  // Instance(): the scene's DLog, looked up (and enabled) when none is known.
  void Initialize() { SetEnabled(true); }
  void InitSingleton() { Initialize(); }

  // Prints gated by the value's `debug` (a null value prints nothing).
  static void DPrint(std::string_view text, std::string_view color, const DLogValue* dlogvalue);
  static void DPrintBlack(std::string_view text, const DLogValue* dlogvalue);
  static void DPrintRed(std::string_view text, const DLogValue* dlogvalue);
  static void DPrintBlue(std::string_view text, const DLogValue* dlogvalue);
  static void DPrintYellow(std::string_view text, const DLogValue* dlogvalue);
  static void DPrintGreen(std::string_view text, const DLogValue* dlogvalue);
  static void DPrintBlackTyped(std::string_view typeName, std::string_view text,
                               const DLogValue* dlogvalue);
  static void DPrintRedTyped(std::string_view typeName, std::string_view text,
                             const DLogValue* dlogvalue);
  static void DPrintBlueTyped(std::string_view typeName, std::string_view text,
                              const DLogValue* dlogvalue);
  static void DPrintYellowTyped(std::string_view typeName, std::string_view text,
                                const DLogValue* dlogvalue);
  static void DPrintGreenTyped(std::string_view typeName, std::string_view text,
                               const DLogValue* dlogvalue);
  static void DPrintAuto(std::string_view text, std::string_view color, const DLogValue* dlogvalue);
  static void DPrintAutoColor(std::string_view text, engine::Color color,
                              const DLogValue* dlogvalue);
  // Always printed: components with a debug switch call it after testing their switch.
  static void DPrintAutoColor(std::string_view text, engine::Color color);
  // Always printed in red; the preference-store wrapper's call log.
  static void PrintRed(std::string_view text);
  static void DCheckInitialization(bool anything, std::string_view name, bool isOn);

#if __has_include(<source_location>)
  static void DStack(std::string_view name,
                     std::string_view callerFilePath = std::source_location::current().file_name());
#else
  // The web toolchain's library has no source_location; the compiler's builtin gives the same file.
  static void DStack(std::string_view name, std::string_view callerFilePath = __builtin_FILE());
#endif
  static void GenerateStackTrace();
  static std::string Last(const std::vector<std::string>& str);

  // The registry, for the registration operations of DLogValue.
  void AddValue(const Value& value);
  void RemoveValue(const Value& value);

  void Awake() override;
  void Update() override;
};
