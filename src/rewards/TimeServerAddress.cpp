/*
 * Chooses the web address asked for the time and the time limit for that request. Resolve reads
 * the setting resource first, then tries the candidate addresses in order of priority and keeps
 * the first one that Problem has nothing against. Problem looks at the scheme and passes the rest
 * to HostOf, which checks the form and hands back the host, so that plain http can be limited to
 * this machine.
 */
#include "rewards/TimeServerAddress.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

bool HostCharacter(char c) {
  // The cast matters: isalnum is undefined for a negative char, which a byte above 0x7F can be.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// The part after the scheme: a host, an optional port and an optional path of visible
// characters. Returns the host, or nothing when the text is not of that form.
std::optional<std::string> HostOf(std::string_view rest) {
  size_t hostEnd = 0;
  // An IPv6 host stands in brackets, so its colons are not taken for the start of a port; the
  // brackets stay in the returned host, as in "[::1]".
  if (!rest.empty() && rest[0] == '[') {
    hostEnd = rest.find(']');
    if (hostEnd == std::string_view::npos) return std::nullopt;
    ++hostEnd;
  } else {
    while (hostEnd < rest.size() && HostCharacter(rest[hostEnd])) ++hostEnd;
  }
  std::string host(rest.substr(0, hostEnd));
  if (host.empty() || host == "[]") return std::nullopt;
  size_t at = hostEnd;
  if (at < rest.size() && rest[at] == ':') {
    size_t digits = at + 1;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    // A colon needs one to five digits after it: "host:" and "host:123456" are both refused.
    if (digits == at + 1 || digits - at - 1 > 5) return std::nullopt;
    at = digits;
  }
  if (at < rest.size() && rest[at] != '/') return std::nullopt;
  for (size_t i = at; i < rest.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(rest[i]);
    if (c <= ' ' || c >= 0x7F) return std::nullopt;
  }
  return host;
}

}  // namespace

std::string TimeServerAddress::Problem(std::string_view url) {
  constexpr std::string_view kHttps = "https://", kHttp = "http://";
  // substr shortens itself on a text shorter than the scheme, so short input simply fails to
  // match. The comparison is case-sensitive.
  if (url.substr(0, kHttps.size()) == kHttps) {
    if (!HostOf(url.substr(kHttps.size())))
      return std::string("'").append(url).append("' is not an https://host[/path] address");
    return {};
  }
  if (url.substr(0, kHttp.size()) == kHttp) {
    std::optional<std::string> host = HostOf(url.substr(kHttp.size()));
    if (host && (*host == "127.0.0.1" || *host == "localhost" || *host == "[::1]")) return {};
    return std::string("'").append(url).append(
        "' is plain http: the time is read over https only (plain http only to this machine)");
  }
  return std::string("'").append(url).append("' is not an https:// address");
}

TimeServerAddress TimeServerAddress::Resolve(std::string_view commandLine) {
  TimeServerAddress a;
  std::optional<std::string> fromSetting;
  // Read even when the address comes from elsewhere, because the timeout has no other source than
  // this resource.
  if (std::optional<nlohmann::json> setting = engine::Resources::LoadJson(kResource)) {
    if (setting->is_object()) {
      if (auto it = setting->find("url"); it != setting->end() && it->is_string())
        fromSetting = it->get<std::string>();
      if (auto it = setting->find("timeoutSeconds"); it != setting->end() && it->is_number()) {
        float t = it->get<float>();
        // 600 is accepted and 0 is not; a refused value leaves the default in place and does not
        // affect the address.
        if (t > 0 && t <= 600)
          a.timeoutSeconds = t;
        else
          engine::Log::Warning("Time server: timeoutSeconds must be above 0 and at most 600; " +
                               std::to_string(kDefaultTimeout) + " s is used");
      }
    }
  }
  // A variable that is set but empty counts as not given, so it is passed over without a warning.
  const char* env = std::getenv(kEnvironment);
  // The order of the entries is the order of priority, and `what` names the source in the warning.
  struct Source {
    const char* what;
    std::optional<std::string> url;
  } sources[] = {
      {"--time-server",
       commandLine.empty() ? std::nullopt : std::optional<std::string>(std::string(commandLine))},
      {kEnvironment, env && *env ? std::optional<std::string>(env) : std::nullopt},
      {"the time server setting", fromSetting},
  };
  for (const Source& s : sources) {
    if (!s.url) continue;
    if (std::string why = Problem(*s.url); !why.empty()) {
      engine::Log::Warning(std::string("Time server: ") + s.what + ": " + why + "; it is not used");
      continue;
    }
    a.url = *s.url;
    return a;
  }
  a.url = kBuiltIn;
  return a;
}
