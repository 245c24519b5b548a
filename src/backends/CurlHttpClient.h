#pragma once

#include <memory>

#include "platform/HttpClient.h"

namespace platform {

class MainThreadQueue;

// libcurl on one worker thread; results are posted to `queue`. Certificates are verified.
std::unique_ptr<HttpClient> CreateCurlHttpClient(MainThreadQueue& queue);

}  // namespace platform
