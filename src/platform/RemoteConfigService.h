#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class MainThreadQueue;

// The remote-config service: pushed defaults, fetched values that become current when activated,
// and an installation token. Values are read as texts; numbers are written in the general form
// with a full stop, so they read back with the engine's parsers.
class RemoteConfigService {
 public:
  using Value = std::variant<float, int, std::string>;
  using Defaults = std::vector<std::pair<std::string, Value>>;

  virtual ~RemoteConfigService() = default;

  // Later reads of a key return its default until a fetched value is activated.
  virtual void SetDefaults(const Defaults& defaults) = 0;
  // Fetches new values, kept aside until Activate; `done` runs once on the main thread whatever
  // the outcome. Values younger than `cacheSeconds` may be served from the last fetch.
  virtual void Fetch(double cacheSeconds, std::function<void()> done) = 0;
  // The last fetched values become current.
  virtual void Activate() = 0;
  // The current value's text; "" for a key the service does not know.
  virtual std::string GetValue(std::string_view key) const = 0;
  // Every key the service knows (defaults and current values), in the service's order.
  virtual std::vector<std::string> Keys() const = 0;
  // The installation token, or none when the request failed; `done` runs once.
  virtual void InstallationToken(std::function<void(std::optional<std::string>)> done) = 0;
};

// A value in the service's text form: floats in the 7-digit general form, ints in decimal.
std::string RemoteValueText(const RemoteConfigService::Value& value);

// Desktop: holds the pushed defaults. Fetches complete at the next frame without new values;
// there is no token.
std::unique_ptr<RemoteConfigService> CreateDefaultsOnlyRemoteConfig(MainThreadQueue& queue);

// Simulated phones: every fetch re-reads a JSON object of parameter values from `path` (numbers,
// true/false and texts) and completes after a short delay; a missing or malformed file is one
// logged line and an empty fetch. The token is a fixed text of this run.
std::unique_ptr<RemoteConfigService> CreateFileRemoteConfig(MainThreadQueue& queue,
                                                            std::string path);

}  // namespace platform
