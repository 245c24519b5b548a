#pragma once

#include <memory>

#include "platform/HttpClient.h"

namespace platform {
class MainThreadQueue;
}

namespace web {

// Web requests through the page's fetch: the answer's status, headers (the Date header of the
// page's own server gives the network time) and body come back on the main thread at the next
// frame's service pump, as the desktop's do. Cross-origin answers that the browser hides, no
// connection and time-outs are network errors. A body meant for a file is written beside it and
// moved into place only when the whole transfer succeeded.
std::unique_ptr<platform::HttpClient> CreateWebHttpClient(platform::MainThreadQueue& queue);

}  // namespace web
