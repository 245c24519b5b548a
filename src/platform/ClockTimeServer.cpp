/*
 * Answers a GET of one address with a Date header taken from a clock, and passes other requests to
 * an inner client or fails them. Answers made here go through the main-thread queue, so their
 * `done` does not run inside Send.
 */
#include "platform/ClockTimeServer.h"

#include <utility>

#include "platform/Clock.h"
#include "platform/MainThreadQueue.h"

namespace platform {

ClockTimeServer::ClockTimeServer(std::string url, const Clock& clock, engine::TimeSpan deviceAhead,
                                 MainThreadQueue& queue, HttpClient* inner)
    : url_(std::move(url)),
      clock_(clock),
      deviceAhead_(deviceAhead),
      queue_(queue),
      inner_(inner),
      alive_(std::make_shared<bool>(true)) {}

void ClockTimeServer::Send(HttpRequest request, Done done) {
  bool ours = request.method == HttpRequest::Method::Get && request.url == url_ &&
              request.downloadPath.empty();
  if (!ours && inner_) {
    inner_->Send(std::move(request), std::move(done));
    return;
  }
  HttpResponse response;
  if (ours) {
    // The header is read when the request is sent: the answer's moment, to the second.
    response.status = 200;
    // With the clock at 12:00:10 and deviceAhead_ at 10 seconds, the header says 12:00:00.
    response.headers.emplace_back("Date", (clock_.UtcNow() - deviceAhead_).ToHttpDate());
    ++answered_;
  } else {
    response.networkError = true;
    response.error = "no network in this run";
  }
  // The queued call holds only a weak reference: once the client is destroyed the lock fails and
  // the answer is dropped.
  std::weak_ptr<bool> alive = alive_;
  queue_.Post([alive, response = std::move(response), done = std::move(done)] {
    if (alive.lock() && done) done(response);
  });
}

}  // namespace platform
