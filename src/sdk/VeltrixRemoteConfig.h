#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/Event.h"
#include "engine/Task.h"

class VeltrixAgent;

// Typed answers about named remote parameters. Every parameter has a type and a default in the
// settings record RemoteConfigSettings; the defaults are gathered into a table, pushed to the
// remote-config service once it is ready and used on their own until then. Fetched values are
// applied when asked (and the first fetch at once), and listeners are told so that they re-read.
// Owned by the agent; everything runs on the main thread.
class VeltrixRemoteConfig {
 public:
  using DefaultValue = std::variant<float, int, std::string>;

  explicit VeltrixRemoteConfig(VeltrixAgent& agent);
  ~VeltrixRemoteConfig();

  // Raised once when the defaults have been pushed to the service and after each application of
  // fetched values.
  engine::Event<> isApplyNewDataAction;
  bool _isNewData = false;
  std::string _firebaseToken;

  // The value of `parameter` as bool, int, float or std::string: the service's, once it is ready
  // and has the defaults, else the defaults table's. Falls back to the default (with a logged
  // line) when the service's text does not convert, and to the type's zero when the default does
  // not convert either.
  template <class T>
  T GetValue(std::string_view parameter);

  // Applies fetched values when there are any (true), then starts the next fetch. Phones only.
  bool ApplyRemoteData();
  void GetRemoteDataAsync(bool autoApply);
  // The defaults table, built on first use.
  const std::map<std::string, DefaultValue, std::less<>>& DefaultsValue();
  void GenerateDefaultValue();
  // Pushes the defaults to the service and tells the listeners.
  void SetDefault();
  void InternetStatus(bool status);
  // The cached installation token; "..." while a request for it is running.
  std::string GetFirebaseToken();
  // Every 0.05 s of real time until the service is ready, then SetDefault and the first fetch.
  engine::Task WaitFirebase();

 private:
  bool ServiceReady() const;
  std::optional<std::string> RawValue(std::string_view parameter, bool& fromService);

  VeltrixAgent& agent_;
  std::optional<std::map<std::string, DefaultValue, std::less<>>> _defaultsValue;
  bool defaultsPushed_ = false;
  bool tokenRequested_ = false;
  int internetListener_ = 0;
  // The service's answers check this before reaching a reader that is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// GetValue is defined for bool, int, float and std::string.
extern template bool VeltrixRemoteConfig::GetValue<bool>(std::string_view parameter);
extern template int VeltrixRemoteConfig::GetValue<int>(std::string_view parameter);
extern template float VeltrixRemoteConfig::GetValue<float>(std::string_view parameter);
extern template std::string VeltrixRemoteConfig::GetValue<std::string>(std::string_view parameter);
