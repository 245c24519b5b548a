/*
 * Provides two remote-config services that need no server: one that knows only the pushed
 * defaults, and one that fetches values from a JSON file. Both keep their values as text in a
 * ValueStore, where activated values hide defaults of the same key. In the file form a value
 * passes through three stages: Fetch reads it, the delayed call on the queue stores it in
 * fetched_, and Activate makes it visible to GetValue. Callbacks are posted to the main-thread
 * queue, not run inside the call that takes them.
 */
#include "platform/RemoteConfigService.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/LogText.h"
#include "engine/NumberFormat.h"
#include "platform/MainThreadQueue.h"

namespace platform {

std::string RemoteValueText(const RemoteConfigService::Value& value) {
  return engine::ToText(value);
}

namespace {

// Defaults and current values in the service's order: the defaults as pushed, then keys that only
// fetched values brought.
class ValueStore {
 public:
  // Replaces the earlier defaults as a whole. They are turned into text here, so GetValue returns
  // the same kind of value whether it was pushed or fetched.
  void SetDefaults(const RemoteConfigService::Defaults& defaults) {
    defaults_.clear();
    for (const auto& [k, v] : defaults) defaults_.emplace_back(k, RemoteValueText(v));
  }
  void Activate(const std::vector<std::pair<std::string, std::string>>& fetched) {
    // A replacement, not a merge: a key absent from the newest fetch falls back to its default, or
    // disappears if it has none.
    current_ = fetched;
  }
  std::string Get(std::string_view key) const {
    for (const auto& [k, v] : current_)
      if (k == key) return v;
    for (const auto& [k, v] : defaults_)
      if (k == key) return v;
    // An unknown key reads as an empty text, the same as a key whose value is empty; Keys tells
    // the two apart.
    return {};
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : defaults_) keys.push_back(k);
    for (const auto& [k, v] : current_)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    return keys;
  }

 private:
  std::vector<std::pair<std::string, std::string>> defaults_, current_;
};

class DefaultsOnlyRemoteConfig final : public RemoteConfigService {
 public:
  explicit DefaultsOnlyRemoteConfig(MainThreadQueue& queue) : queue_(queue) {}
  void SetDefaults(const Defaults& defaults) override { store_.SetDefaults(defaults); }
  void Fetch(double, std::function<void()> done) override { queue_.Post(std::move(done)); }
  // Nothing is ever fetched here, so there is nothing to activate and the defaults stay visible.
  void Activate() override {}
  std::string GetValue(std::string_view key) const override { return store_.Get(key); }
  std::vector<std::string> Keys() const override { return store_.Keys(); }
  void InstallationToken(std::function<void(std::optional<std::string>)> done) override {
    queue_.Post([done = std::move(done)] { done(std::nullopt); });
  }

 private:
  MainThreadQueue& queue_;
  ValueStore store_;
};

// A JSON value as the service would hand it out: true/false, numbers in the general form, texts.
std::optional<std::string> JsonText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_float()) return engine::FormatGeneral(v.get<double>());
  // Null, arrays and objects have no text form; Read skips such an entry with a warning and keeps
  // the others.
  return std::nullopt;
}

class FileRemoteConfig final : public RemoteConfigService {
 public:
  static constexpr double kFetchDelay = 0.4;

  FileRemoteConfig(MainThreadQueue& queue, std::string path)
      : queue_(queue), path_(std::move(path)), alive_(std::make_shared<bool>(true)) {}
  ~FileRemoteConfig() override { *alive_ = false; }

  void SetDefaults(const Defaults& defaults) override { store_.SetDefaults(defaults); }

  void Fetch(double, std::function<void()> done) override {
    // Read now, like a request leaving the device; the answer arrives a moment later.
    auto values = Read();
    // The delayed call captures `this` but may run after the service is gone. The weak pointer
    // does not keep the flag alive, so once the service is destroyed the lock fails and the call
    // returns before touching any member or running `done`.
    std::weak_ptr<bool> alive = alive_;
    queue_.PostAfter(kFetchDelay,
                     [this, alive, values = std::move(values), done = std::move(done)] {
                       if (auto a = alive.lock(); !a || !*a) return;
                       // After a failed read the values of the previous fetch are kept. `done`
                       // runs either way, so the caller is not told of the failure and does not
                       // wait forever.
                       if (values) fetched_ = *values;
                       if (done) done();
                     });
  }
  // Until this call fetched values stay invisible to GetValue. Activating before a first fetch has
  // arrived puts an empty list in force, which leaves the defaults.
  void Activate() override { store_.Activate(fetched_); }
  std::string GetValue(std::string_view key) const override { return store_.Get(key); }
  std::vector<std::string> Keys() const override { return store_.Keys(); }
  void InstallationToken(std::function<void(std::optional<std::string>)> done) override {
    queue_.Post([done = std::move(done)] { done(std::string("simulated-installation-token")); });
  }

 private:
  std::optional<std::vector<std::pair<std::string, std::string>>> Read() const {
    // No file is a success with zero values, unlike the nullopt of a failed read: it empties
    // fetched_ and logs no warning.
    if (path_.empty()) return std::vector<std::pair<std::string, std::string>>{};
    std::ifstream in(path_);
    if (!in) {
      engine::Log::Warning("remote config: cannot read '" + path_ + "'; the fetch brings nothing");
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    auto json = engine::ParseJsonText(text.str(), &problem);
    // Covers two failures: text that does not parse, reported with the parser's message, and valid
    // JSON that is not an object, such as a bare list, which has no parameter names.
    if (!json || !json->is_object()) {
      engine::Log::Warning("remote config: '" + path_ + "' " +
                           (json ? "is not a JSON object of parameter values" : problem) +
                           "; the fetch brings nothing");
      return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> values;
    for (auto& [k, v] : json->items()) {
      if (auto t = JsonText(v))
        values.emplace_back(k, *t);
      else
        engine::Log::Warning("remote config: " + engine::Quoted(k) + " in '" + path_ +
                             "' is neither a number, true/false nor a text; skipped");
    }
    return values;
  }

  MainThreadQueue& queue_;
  std::string path_;
  std::shared_ptr<bool> alive_;
  ValueStore store_;
  std::vector<std::pair<std::string, std::string>> fetched_;
};

}  // namespace

std::unique_ptr<RemoteConfigService> CreateDefaultsOnlyRemoteConfig(MainThreadQueue& queue) {
  return std::make_unique<DefaultsOnlyRemoteConfig>(queue);
}

std::unique_ptr<RemoteConfigService> CreateFileRemoteConfig(MainThreadQueue& queue,
                                                            std::string path) {
  return std::make_unique<FileRemoteConfig>(queue, std::move(path));
}

}  // namespace platform
