/*
 * Moves values through three stages: CompleteFetches copies `remote` to the fetched values,
 * Activate copies those to the current ones, and GetValue reads the current ones before the
 * defaults.
 */
#include "platform/ScriptedRemoteConfig.h"

#include <algorithm>

namespace platform {

void ScriptedRemoteConfig::SetDefaults(const Defaults& defaults) {
  ++setDefaultsCount_;
  // Each push replaces the whole earlier set.
  defaults_.clear();
  for (const auto& [k, v] : defaults) defaults_.emplace_back(k, RemoteValueText(v));
}

void ScriptedRemoteConfig::Fetch(double cacheSeconds, std::function<void()> done) {
  ++fetchCount_;
  lastCacheSeconds_ = cacheSeconds;
  fetches_.push_back(std::move(done));
}

void ScriptedRemoteConfig::Activate() {
  ++activateCount_;
  // Replaces the whole set, so a key absent from the last fetch falls back to its default.
  current_ = fetched_;
}

std::string ScriptedRemoteConfig::GetValue(std::string_view key) const {
  if (auto it = current_.find(std::string(key)); it != current_.end()) return it->second;
  for (const auto& [k, v] : defaults_)
    if (k == key) return v;
  return {};
}

std::vector<std::string> ScriptedRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  // Defaults come first in pushed order, then the keys known from current values alone, sorted by
  // the map.
  for (const auto& [k, v] : defaults_) keys.push_back(k);
  for (const auto& [k, v] : current_)
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  return keys;
}

void ScriptedRemoteConfig::InstallationToken(std::function<void(std::optional<std::string>)> done) {
  if (done) done(token);
}

void ScriptedRemoteConfig::CompleteFetches() {
  fetched_ = remote;
  std::vector<std::function<void()>> waiting;
  // Taken off the list first, so a callback that fetches again waits for the next CompleteFetches.
  waiting.swap(fetches_);
  for (auto& done : waiting)
    if (done) done();
}

}  // namespace platform
