/*
 * Holds the case-insensitive header lookup and two clients without a network: one fails each
 * request through the main-thread queue, the other keeps requests until a test answers them.
 */
#include "platform/HttpClient.h"

#include <cctype>

#include "engine/NumberFormat.h"
#include "platform/MainThreadQueue.h"

namespace platform {

std::string HttpResponse::Header(std::string_view name) const {
  auto same = [](std::string_view a, std::string_view b) { return engine::EqualsIgnoreCase(a, b); };

  for (const auto& [k, v] : headers)
    if (same(k, name)) return v;
  return {};
}

namespace {

class OfflineHttpClient final : public HttpClient {
 public:
  explicit OfflineHttpClient(MainThreadQueue& queue) : queue_(queue) {}
  void Send(HttpRequest request, Done done) override {
    (void)request;
    // Posted rather than called here, so the caller's code after Send runs before its callback
    // does.
    queue_.Post([done = std::move(done)] {
      HttpResponse r;
      r.networkError = true;
      r.error = "no network back-end in this build";
      if (done) done(r);
    });
  }

 private:
  MainThreadQueue& queue_;
};

}  // namespace

std::unique_ptr<HttpClient> CreateOfflineHttpClient(MainThreadQueue& queue) {
  return std::make_unique<OfflineHttpClient>(queue);
}

void ScriptedHttpClient::Send(HttpRequest request, Done done) {
  requests_.push_back({std::move(request), std::move(done), false});
}

bool ScriptedHttpClient::Respond(size_t index, const HttpResponse& response) {
  if (index >= requests_.size() || requests_[index].answered) return false;
  // Marked and moved out before the call: `done` may send again, which can reallocate requests_,
  // or respond to the same index, which now gets false.
  requests_[index].answered = true;
  Done done = std::move(requests_[index].done);
  if (done) done(response);
  return true;
}

}  // namespace platform
