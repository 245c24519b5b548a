#pragma once

#include <memory>
#include <string>

#include "platform/HttpClient.h"

namespace platform {

class MainThreadQueue;

// libcurl on one worker thread; results are posted to `queue`. Certificates are verified. The
// library is loaded when the first request needs it (backends/CurlLibrary.h).
std::unique_ptr<HttpClient> CreateCurlHttpClient(MainThreadQueue& queue);
// The same with the library named: a file name the loader searches for, or a path.
std::unique_ptr<HttpClient> CreateCurlHttpClient(MainThreadQueue& queue, std::string library);

}  // namespace platform
