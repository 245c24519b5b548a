/*
 * Writes coloured lines to the engine log and keeps the registry of debug values. Prints taking a
 * DLogValue pass through On, so a null or switched-off value prints nothing, and all of them end
 * in Line, which adds the colour tag. DLogValue's registration calls reach AddValue and
 * RemoveValue, while Update periodically drops automatic entries whose component is gone. A stack
 * capture is opened by GenerateStackTrace, filled by DStack and closed by the next Update.
 */
#include "diag/DLog.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"

namespace {

void Line(std::string_view color, std::string_view body) {
  engine::Log::Info("<color=" + std::string(color) + ">" + std::string(body) + "</color>");
}

bool On(const DLogValue* v) { return v && v->debug; }

// Dereferences the value, so callers test On first. It only warns; the print itself still follows.
void WarnIfNotAuto(const DLogValue* v) {
  if (!v->m_isAuto) engine::Log::Info("<color=red>This component isn't auto</color>");
}

}  // namespace

void DLog::Awake() { Instance(); }

void DLog::Update() {
  m_internalTimer -= time().deltaTime;
  // The timer restarts only when there is something to walk. With an empty registry it keeps
  // falling, so the first value registered after a long wait is checked on the next Update.
  if (m_internalTimer < 0 && m_scriptsToDebug && !m_scriptsToDebug->empty()) {
    m_internalTimer = m_internalTime;
    // Walk a copy: removal while walking.
    auto copy = *m_scriptsToDebug;
    for (const Value& v : copy)
      if (v->m_isAuto && !v->m_linkedComponent) RemoveValue(v);
  }
  // Ends the capture but keeps the collected lines, which stay until GenerateStackTrace clears
  // them.
  if (m_isGenerateStackActive) m_isGenerateStackActive = false;
}

void DLog::AddValue(const Value& value) {
  if (!m_scriptsToDebug) m_scriptsToDebug = std::make_unique<std::vector<Value>>();
  // Shared pointers compare by address: the same value is listed once, while two values with equal
  // names both stay.
  if (std::find(m_scriptsToDebug->begin(), m_scriptsToDebug->end(), value) ==
      m_scriptsToDebug->end())
    m_scriptsToDebug->push_back(value);
}

void DLog::RemoveValue(const Value& value) {
  if (!m_scriptsToDebug) return;
  auto& list = *m_scriptsToDebug;
  // The argument must not refer to an element of this list, because std::remove moves elements
  // while still comparing with it. Update passes elements of its copy.
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

void DLog::DPrint(std::string_view text, std::string_view color, const DLogValue* v) {
  if (On(v)) Line(color, text);
}
void DLog::DPrintBlack(std::string_view text, const DLogValue* v) { DPrint(text, "black", v); }
void DLog::DPrintRed(std::string_view text, const DLogValue* v) { DPrint(text, "red", v); }
void DLog::DPrintBlue(std::string_view text, const DLogValue* v) { DPrint(text, "blue", v); }
void DLog::DPrintYellow(std::string_view text, const DLogValue* v) { DPrint(text, "yellow", v); }
void DLog::DPrintGreen(std::string_view text, const DLogValue* v) { DPrint(text, "green", v); }

void DLog::DPrintBlackTyped(std::string_view type, std::string_view text, const DLogValue* v) {
  if (On(v)) Line("black", std::string(type) + ":" + std::string(text));
}
void DLog::DPrintRedTyped(std::string_view type, std::string_view text, const DLogValue* v) {
  if (On(v)) Line("red", std::string(type) + ":" + std::string(text));
}
void DLog::DPrintBlueTyped(std::string_view type, std::string_view text, const DLogValue* v) {
  if (On(v)) Line("blue", std::string(type) + ":" + std::string(text));
}
void DLog::DPrintYellowTyped(std::string_view type, std::string_view text, const DLogValue* v) {
  if (On(v)) Line("yellow", std::string(type) + ":" + std::string(text));
}
void DLog::DPrintGreenTyped(std::string_view type, std::string_view text, const DLogValue* v) {
  if (On(v)) Line("green", std::string(type) + ":" + std::string(text));
}

void DLog::DPrintAuto(std::string_view text, std::string_view color, const DLogValue* v) {
  if (!On(v)) return;
  WarnIfNotAuto(v);
  // RegisterAuto fills typeName; for a value registered otherwise it may be empty, and the line
  // then starts with the colon.
  Line(color, v->typeName + ":" + std::string(text));
}

void DLog::DPrintAutoColor(std::string_view text, engine::Color color, const DLogValue* v) {
  if (!On(v)) return;
  WarnIfNotAuto(v);
  Line(engine::ColorToHex(color), text);
}

void DLog::DPrintAutoColor(std::string_view text, engine::Color color) {
  Line(engine::ColorToHex(color), text);
}

void DLog::PrintRed(std::string_view text) { Line("red", text); }

void DLog::DCheckInitialization(bool anything, std::string_view name, bool isOn) {
  if (!isOn) return;
  if (anything)
    Line("grey", std::string(name) + " initialization success");
  else
    Line("red", std::string(name) + " initialization failed");
}

void DLog::GenerateStackTrace() {
  DLog* log = Instance();
  if (!log) return;
  log->m_isGenerateStackActive = true;
  log->m_stackTrace.clear();
}

void DLog::DStack(std::string_view name, std::string_view callerFilePath) {
  DLog* log = Instance();
  if (!log || !log->m_isGenerateStackActive || name.empty()) return;
  size_t slash = callerFilePath.rfind('\\');
  std::string_view file =
      slash == std::string_view::npos ? callerFilePath : callerFilePath.substr(slash + 1);
  log->m_stackTrace.push_back(std::string(file) + " " + std::string(name));
}

std::string DLog::Last(const std::vector<std::string>& str) {
  return str.empty() ? std::string() : str.back();
}
