#include "backends/CurlHttpClient.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

size_t WriteFile(char* data, size_t size, size_t count, void* user) {
  return std::fwrite(data, size, count, static_cast<FILE*>(user)) * size;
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

std::string Encode(CURL* curl, const std::string& text) {
  char* e = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// One request, run to its end on the worker thread.
HttpResponse Perform(const HttpRequest& request) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.networkError = true;
    response.error = "cannot start a web request";
    return response;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(
      curl, CURLOPT_TIMEOUT_MS,
      static_cast<long>(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 20000));
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);

  std::string form;
  if (request.method == HttpRequest::Method::Post) {
    for (const auto& [k, v] : request.form) {
      if (!form.empty()) form += '&';
      form += Encode(curl, k) + "=" + Encode(curl, v);
    }
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
  }
  curl_slist* headers = nullptr;
  for (const auto& [k, v] : request.headers)
    headers = curl_slist_append(headers, (k + ": " + v).c_str());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  FILE* file = nullptr;
  std::string partPath;
  if (!request.downloadPath.empty()) {
    partPath = request.downloadPath + ".part";
    file = std::fopen(partPath.c_str(), "wb");
    if (!file) {
      response.networkError = true;
      response.error = "cannot write " + request.downloadPath;
      curl_slist_free_all(headers);
      curl_easy_cleanup(curl);
      return response;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  } else {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  }

  CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    response.networkError = true;
    response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  } else {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status >= 400) {
      response.httpError = true;
      response.error = "HTTP/1.1 " + std::to_string(response.status);
    }
  }
  if (file) {
    bool written = std::fclose(file) == 0;
    std::error_code ec;
    if (response.ok() && written) {
      std::filesystem::rename(partPath, request.downloadPath, ec);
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
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

// Requests run one after another on one worker; results go back through the main-thread queue.
// Destroying the client waits for the request in flight and drops the ones not started.
class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(MainThreadQueue& queue)
      : queue_(queue), alive_(std::make_shared<bool>(true)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { Run(); });
  }
  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      work_.clear();
    }
    wake_.notify_all();
    worker_.join();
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
      auto response = std::make_shared<HttpResponse>(Perform(job.request));
      std::weak_ptr<bool> alive = alive_;
      queue_.Post([alive, response, done = std::move(job.done)] {
        if (auto a = alive.lock(); a && *a && done) done(*response);
      });
    }
  }

  MainThreadQueue& queue_;
  std::shared_ptr<bool> alive_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> work_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> CreateCurlHttpClient(MainThreadQueue& queue) {
  return std::make_unique<CurlHttpClient>(queue);
}

}  // namespace platform
