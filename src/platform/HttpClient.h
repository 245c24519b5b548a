#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class MainThreadQueue;

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  // A POST sends these as an url-encoded form.
  std::vector<std::pair<std::string, std::string>> form;
  // When set, the body goes to this file instead of the response (written beside it first and
  // moved into place only when the transfer succeeded; a failed transfer leaves no file).
  std::string downloadPath;
  double timeoutSeconds = 20;
  // A larger answer (body or file) fails the request: nothing the game fetches comes near it.
  size_t maxBodyBytes = 8u << 20;
};

struct HttpResponse {
  // The request never got an HTTP answer (no connection, time-out, TLS failure...).
  bool networkError = false;
  // Status 400 and above.
  bool httpError = false;
  long status = 0;
  // What went wrong, one line; empty on success. The kind of failure only ("Couldn't connect to
  // server"), never the address asked for: server addresses can be secrets.
  std::string error;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  bool ok() const { return !networkError && !httpError; }
  // The first header of that name, in any letter case; "" when absent.
  std::string Header(std::string_view name) const;
};

// Asynchronous web requests. Send returns at once; `done` runs later on the main thread (at the
// next frame's service pump), exactly once per request, unless the client is destroyed first.
class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  virtual void Send(HttpRequest request, Done done) = 0;
};

// Where there is no network back-end: every request fails at once as a network error (posted to
// `queue`, as a real answer would be).
std::unique_ptr<HttpClient> CreateOfflineHttpClient(MainThreadQueue& queue);

// Tests: keeps every request; a test answers them in any order with Respond.
class ScriptedHttpClient final : public HttpClient {
 public:
  struct Pending {
    HttpRequest request;
    Done done;
    bool answered = false;
  };

  void Send(HttpRequest request, Done done) override;
  // Answers request `index` (in sending order) at once; false when there is no such unanswered
  // request.
  bool Respond(size_t index, const HttpResponse& response);
  const std::vector<Pending>& requests() const { return requests_; }

 private:
  std::vector<Pending> requests_;
};

}  // namespace platform
