#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/RemoteConfigService.h"

namespace platform {

// The remote-config service for tests: keeps the pushed defaults, the values a fetch will bring
// (`remote`), the fetched and the current values. Fetches wait until the test completes them.
class ScriptedRemoteConfig final : public RemoteConfigService {
 public:
  // What the next completed fetch brings, as texts.
  std::map<std::string, std::string> remote;
  // What a token request answers (none: it fails).
  std::optional<std::string> token = "scripted-token";

  void SetDefaults(const Defaults& defaults) override;
  void Fetch(double cacheSeconds, std::function<void()> done) override;
  void Activate() override;
  std::string GetValue(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  void InstallationToken(std::function<void(std::optional<std::string>)> done) override;

  // Completes every waiting fetch: the fetched values become `remote`, then each `done` runs.
  void CompleteFetches();
  size_t pendingFetches() const { return fetches_.size(); }
  int fetchCount() const { return fetchCount_; }
  int activateCount() const { return activateCount_; }
  int setDefaultsCount() const { return setDefaultsCount_; }
  double lastCacheSeconds() const { return lastCacheSeconds_; }
  const std::vector<std::pair<std::string, std::string>>& defaults() const { return defaults_; }

 private:
  std::vector<std::pair<std::string, std::string>> defaults_;
  std::map<std::string, std::string> fetched_, current_;
  std::vector<std::function<void()>> fetches_;
  int fetchCount_ = 0, activateCount_ = 0, setDefaultsCount_ = 0;
  double lastCacheSeconds_ = -1;
};

}  // namespace platform
