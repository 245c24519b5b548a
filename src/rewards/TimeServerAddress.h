#pragma once

#include <string>
#include <string_view>

// Where network time comes from: the web server whose Date header is read once per start, and how
// long that request may take before it counts as a network error. The address is a setting
// (resource "Thermae/Settings/TimeServer"), overridden by the environment variable
// THERMAE_TIME_SERVER and, above both, by the command line.
struct TimeServerAddress {
  static constexpr const char* kEnvironment = "THERMAE_TIME_SERVER";
  static constexpr const char* kResource = "Thermae/Settings/TimeServer";
  // Used when the setting cannot be read.
  static constexpr const char* kBuiltIn = "https://www.debian.org/";
  static constexpr float kDefaultTimeout = 10;

  std::string url = kBuiltIn;
  float timeoutSeconds = kDefaultTimeout;

  // The command line's address when given, else the environment's, else the setting's, else the
  // built-in one. An unusable address from any of them is one logged line, and the next source
  // is taken.
  static TimeServerAddress Resolve(std::string_view commandLine = {});
  // Empty when `url` may be asked for the time; otherwise why not. Only https addresses are
  // taken (https://host[:port][/path]), and plain http to this machine alone (127.0.0.1,
  // localhost, [::1]), where tests run their own server.
  static std::string Problem(std::string_view url);
};
