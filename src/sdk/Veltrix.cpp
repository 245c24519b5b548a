/*
 * Gives access to the agent and compares SDK versions. Agent returns the cached agent, or finds or
 * creates one when the cache is empty. Awake makes sure that an agent exists, and Start applies
 * the remote data through it.
 */
#include "sdk/Veltrix.h"

#include <vector>

#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "sdk/UtilityTools.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

// The parenthesis is left open; callers close it by starting their text with "): ".
std::string Veltrix::Tag() { return "VeltrixSDK (" + std::string(VeltrixVersion); }

VeltrixAgent* Veltrix::Agent() {
  if (!agent_) agent_ = VeltrixAgent::Instance();
  if (!agent_) {
    VeltrixAgent::Initialize();
    agent_ = VeltrixAgent::Instance();
  }
  if (!agent_) {
    engine::Log::Error(Tag() + "): Veltrix.Agent cannot Instantiate.");
    return nullptr;
  }
  return agent_.Get();
}

namespace {

// Up to four dotted fields; none for a text that is not such a version.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
  std::vector<int> fields;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // An empty field rejects the whole text, so "", "1..2" and "1.2." give nullopt.
    if (part.empty()) return std::nullopt;
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    auto v = engine::ParseInt(part);
    if (!v) return std::nullopt;
    fields.push_back(*v);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // "1" and "1.2.3.4.5" are refused here.
  if (fields.size() < 2 || fields.size() > 4) return std::nullopt;
  return fields;
}

}  // namespace

bool Veltrix::isNeedUpdate(std::string_view version) {
  // This result is used without a test, so VeltrixVersion has to stay a version of two to four
  // numeric fields.
  auto mine = ParseVersion(VeltrixVersion);
  auto theirs = ParseVersion(version);
  if (!theirs) {
    engine::Log::Warning(Tag() + "): '" + std::string(version) + "' is not a version number.");
    return false;
  }
  // A missing field is lower than any given one: 1.2 < 1.2.0.
  size_t n = std::max(mine->size(), theirs->size());
  // The first differing field decides, compared as a number: 1.9.0 against 1.10.0 compares 9 with
  // 10 and reports an update.
  for (size_t i = 0; i < n; ++i) {
    int a = i < mine->size() ? (*mine)[i] : -1;
    int b = i < theirs->size() ? (*theirs)[i] : -1;
    if (a != b) return a < b;
  }
  return false;
}

void Veltrix::Awake() {
  if (!VeltrixAgent::Instance()) {
    VeltrixAgent::Initialize();
    if (UtilityTools::isSupportedPlayer()) engine::Log::Info(Tag() + "): initiated complete.");
  }
}

void Veltrix::Start() {
  if (VeltrixAgent* agent = Agent(); agent && agent->RemoteConfig)
    agent->RemoteConfig->ApplyRemoteData();
}
