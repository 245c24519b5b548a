#include "backends/CurlHttpClient.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "backends/CurlLibrary.h"
#include "engine/Log.h"
#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

constexpr int kMaxRedirects = 5;

// Where a transfer's body goes, and how much of it may come.
struct Sink {
  std::string* body = nullptr;
  FILE* file = nullptr;
  size_t received = 0;
  size_t limit = 0;
  bool tooLarge = false;
};

size_t WriteSink(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  // Without a Content-Length the size is only known as it arrives; returning less stops it.
  if (n > sink->limit - sink->received) {
    sink->tooLarge = true;
    return 0;
  }
  sink->received += n;
  if (sink->file) return std::fwrite(data, 1, n, sink->file);
  sink->body->append(data, n);
  return n;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
  auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
  std::string line(data, size * count);
  if (auto colon = line.find(':'); colon != std::string::npos) {
    auto trim = [](std::string s) {
      size_t b = s.find_first_not_of(" \t\r\n");
      size_t e = s.find_last_not_of(" \t\r\n");
      return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    headers->emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  } else if (line.rfind("HTTP/", 0) == 0) {
    headers->clear();  // a new response (after a redirect): its headers replace the last ones
  }
  return size * count;
}

std::string Encode(const CurlLibrary& api, CURL* curl, const std::string& text) {
  char* e = api.easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  api.free(e);
  return out;
}

// Scheme, host and port of an address; empty when it does not parse.
std::string Origin(const CurlLibrary& api, const char* url) {
  CURLU* u = api.url();
  std::string origin;
  if (api.url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (api.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        api.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        api.url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
      origin = std::string(scheme) + "://" + host + ":" + port;
    api.free(scheme);
    api.free(host);
    api.free(port);
  }
  api.url_cleanup(u);
  return origin;
}

// Runs one transfer of `curl` on `multi` to its end, or until `stop` is set (then
// CURLE_ABORTED_BY_CALLBACK). The wait between steps ends as soon as the client is destroyed,
// which wakes the multi handle.
CURLcode Transfer(const CurlLibrary& api, CURLM* multi, CURL* curl, const std::atomic<bool>& stop) {
  if (api.multi_add_handle(multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  for (bool done = false; !done && !stop;) {
    int running = 0;
    if (api.multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* msg = api.multi_info_read(multi, &queued))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) {
        result = msg->data.result;
        done = true;
      }
    if (!done) api.multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  api.multi_remove_handle(multi, curl);
  return result;
}

// One request, run to its end (or until `stop`) on the worker thread.
HttpResponse Perform(const CurlLibrary& api, CURLM* multi, const std::atomic<bool>& stop,
                     const HttpRequest& request) {
  HttpResponse response;
  CURL* curl = api.easy_init();
  if (!curl) {
    response.networkError = true;
    response.error = "cannot start a web request";
    return response;
  }
  bool post = request.method == HttpRequest::Method::Post;
  api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
  api.easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);  // a name lookup in flight never holds up quit
#endif
  // A form carries the access key: curl would re-send it to wherever a 307 points, so the
  // redirects of a form are followed here, and only within the same scheme, host and port.
  api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, post ? 0L : 1L);
  api.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  api.easy_setopt(
      curl, CURLOPT_TIMEOUT_MS,
      static_cast<long>(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 20000));
  api.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
  api.easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);

  std::string form;
  if (post) {
    for (const auto& [k, v] : request.form) {
      if (!form.empty()) form += '&';
      form += Encode(api, curl, k) + "=" + Encode(api, curl, v);
    }
    api.easy_setopt(curl, CURLOPT_POST, 1L);
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
  }
  curl_slist* headers = nullptr;
  for (const auto& [k, v] : request.headers)
    headers = api.slist_append(headers, (k + ": " + v).c_str());
  if (headers) api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  Sink sink;
  sink.limit = request.maxBodyBytes;
  sink.body = &response.body;
  std::string partPath;
  if (!request.downloadPath.empty()) {
    partPath = request.downloadPath + ".part";
    sink.file = std::fopen(partPath.c_str(), "wb");
    if (!sink.file) {
      response.networkError = true;
      response.error = "cannot write " + request.downloadPath;
      api.slist_free_all(headers);
      api.easy_cleanup(curl);
      return response;
    }
  }
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteSink);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

  std::string origin = Origin(api, request.url.c_str());
  std::string url = request.url;
  CURLcode code = CURLE_OK;
  for (int hop = 0;; ++hop) {
    code = Transfer(api, multi, curl, stop);
    if (code != CURLE_OK || !post) break;
    long status = 0;
    char* next = nullptr;
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
    if (status < 300 || status > 399 || !next) break;
    if (Origin(api, next) != origin || origin.empty()) {
      response.httpError = true;
      response.status = status;
      response.error = "redirected to another server; the form was not sent there";
      break;
    }
    if (hop + 1 > kMaxRedirects) {
      code = CURLE_TOO_MANY_REDIRECTS;
      break;
    }
    url = next;  // copied before the handle's next transfer frees it
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    // 301, 302 and 303 turn a form into a plain GET, as browsers do; 307 and 308 keep it.
    if (status != 307 && status != 308) api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    response.body.clear();
    sink.received = 0;
    if (sink.file) std::rewind(sink.file);
  }

  if (code != CURLE_OK) {
    response.networkError = true;
    // The kind only: curl's own message names the host and port it tried.
    response.error =
        sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED
            ? "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes"
            : api.easy_strerror(code);
  } else if (!response.httpError) {
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status >= 400) {
      response.httpError = true;
      response.error = "HTTP/1.1 " + std::to_string(response.status);
    }
  }
  if (sink.file) {
    bool written = std::fclose(sink.file) == 0;
    std::error_code ec;
    if (response.ok() && written) {
      std::filesystem::resize_file(partPath, sink.received, ec);  // after a rewound redirect
      if (!ec) std::filesystem::rename(partPath, request.downloadPath, ec);
      if (ec) {
        response.networkError = true;
        response.error = "cannot write " + request.downloadPath;
      }
    } else if (response.ok()) {
      response.networkError = true;
      response.error = "cannot write " + request.downloadPath;
    }
    if (!response.ok()) std::filesystem::remove(partPath, ec);
  }
  api.slist_free_all(headers);
  api.easy_cleanup(curl);
  return response;
}

// Requests run one after another on one worker; results go back through the main-thread queue.
// Destroying the client aborts the request in flight at once (the worker's wait is woken) and
// drops the ones not started; no answer arrives after that. The library is loaded by the worker
// when the first request comes; where it cannot be loaded, every request fails as a network error
// and the reason is logged once.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(MainThreadQueue& queue, std::string library)
      : queue_(queue), library_(std::move(library)), alive_(std::make_shared<bool>(true)) {
    worker_ = std::thread([this] { Run(); });
  }
  ~CurlHttpClient() override {
    CURLM* multi = nullptr;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      work_.clear();
      multi = multi_;
    }
    wake_.notify_all();
    if (multi) api_.multi_wakeup(multi);  // the one multi call that may come from this thread
    worker_.join();
    if (multi_) api_.multi_cleanup(multi_);
    *alive_ = false;
  }

  void Send(HttpRequest request, Done done) override {
    {
      std::lock_guard lock(mutex_);
      work_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
  }

 private:
  struct Job {
    HttpRequest request;
    Done done;
  };

  enum class Library { NotLoaded, Loaded, Missing };

  // On the worker: the library, loaded at the first call. False when it is missing.
  bool EnsureLoaded() {
    if (libraryState_ == Library::NotLoaded) {
      std::string why;
      CURLM* multi = nullptr;
      bool loaded = api_.Load(library_, why);
      if (loaded && !(multi = api_.multi_init())) {
        loaded = false;
        why = library_ + " gave no transfer handle";
      }
      {
        std::lock_guard lock(mutex_);
        multi_ = multi;
      }
      libraryState_ = loaded ? Library::Loaded : Library::Missing;
      if (!loaded) {
        std::weak_ptr<bool> alive = alive_;
        queue_.Post([alive, why] {
          if (auto a = alive.lock(); a && *a)
            engine::Log::Warning("web requests: " + why +
                                 "; every request fails as a network "
                                 "error");
        });
      }
    }
    return libraryState_ == Library::Loaded;
  }

  HttpResponse Answer(const HttpRequest& request) {
    HttpResponse answer;
    if (!EnsureLoaded()) {
      answer.networkError = true;
      answer.error = "cannot start a web request";
      return answer;
    }
    return Perform(api_, multi_, stop_, request);
  }

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !work_.empty(); });
        if (stop_) return;
        job = std::move(work_.front());
        work_.pop_front();
      }
      HttpResponse answer = Answer(job.request);
      if (stop_) return;  // aborted at shutdown: nobody waits for it
      auto response = std::make_shared<HttpResponse>(std::move(answer));
      std::weak_ptr<bool> alive = alive_;
      queue_.Post([alive, response, done = std::move(job.done)] {
        if (auto a = alive.lock(); a && *a && done) done(*response);
      });
    }
  }

  MainThreadQueue& queue_;
  const std::string library_;
  std::shared_ptr<bool> alive_;
  CurlLibrary api_;                            // filled by the worker, before multi_ is set
  Library libraryState_ = Library::NotLoaded;  // the worker's
  CURLM* multi_ = nullptr;                     // set under mutex_ by the worker
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> work_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> CreateCurlHttpClient(MainThreadQueue& queue) {
  return CreateCurlHttpClient(queue, CurlLibrary::kDefaultName);
}

std::unique_ptr<HttpClient> CreateCurlHttpClient(MainThreadQueue& queue, std::string library) {
  return std::make_unique<CurlHttpClient>(queue, std::move(library));
}

}  // namespace platform
