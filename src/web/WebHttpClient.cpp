/*
 * Carries the game's web requests over the browser's fetch and brings the answers back as
 * callbacks on the main thread queue. Send files the callback under a new id and hands the page
 * the client's address and that id; when the fetch ends, the page copies the answer into the
 * program's heap and calls thermae_web_http_done, which builds the response and passes it to Done.
 * Done takes the request off the pending list, writes a download to its file and posts the
 * callback. A client is registered with the page while it lives, and an answer for an unregistered
 * one goes no further.
 */
#include "web/WebHttpClient.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <emscripten.h>

#include "platform/MainThreadQueue.h"

namespace web {
namespace {

// The clients alive, so that an answer arriving after its client has gone is dropped.
// clang-format off
EM_JS(void, thermae_http_attach, (void* client, int alive), {
  Module.thermaeHttpClients = Module.thermaeHttpClients || {};
  if (alive)
    Module.thermaeHttpClients[client] = true;
  else
    delete Module.thermaeHttpClients[client];
});
// clang-format on

// Starts a fetch; its end calls thermae_web_http_done with the client and the same id.
// clang-format off
EM_JS(void, thermae_http_send,
      (void* client, int id, int post, const char* url, const char* headerLines, const char* body,
       int timeoutMs),
      {
        var headers = {};
        UTF8ToString(headerLines).split("\n").forEach(function(line) {
          // The first colon splits the line, so a value may hold colons itself: "A:b:c" gives the
          // name "A" and the value "b:c". The empty piece after the last newline has no colon and
          // is skipped.
          var at = line.indexOf(":");
          if (at > 0) headers[line.substring(0, at)] = line.substring(at + 1);
        });
        var controller = new AbortController();
        var timer = setTimeout(
            function() { controller.abort(); }, timeoutMs);
        var init = {method : post ? "POST" : "GET", headers : headers, signal : controller.signal};
        if (post) init.body = UTF8ToString(body);
        var answer = function(status, networkError, headerText, bytes, error) {
          // This runs after the body has been read, so the time limit covers the whole transfer
          // and not just the wait for the status.
          clearTimeout(timer);
          // Past the destructor the address would dangle, so the answer stops here, before it
          // allocates or calls into the program.
          if (!Module.thermaeHttpClients[client]) return;
          var toC = function(text) {
            var size = lengthBytesUTF8(text) + 1;
            var at = _malloc(size);
            stringToUTF8(text, at, size);
            return at;
          };
          var h = toC(headerText);
          var e = toC(error);
          // The spare byte keeps the size above zero for an empty body. The length is passed on
          // its own, so the body may contain zero bytes.
          var b = _malloc(bytes.length + 1);
          HEAPU8.set(bytes, b);
          _thermae_web_http_done(client, id, status, networkError, h, b, bytes.length, e);
          // The C++ side has copied all three texts by the time the call returns, so the page
          // frees them here.
          _free(h);
          _free(b);
          _free(e);
        };
        fetch(UTF8ToString(url), init)
            .then(function(response) {
              var lines = "";
              response.headers.forEach(
                  function(value, name) { lines += name + ":" + value + "\n"; });
              // If the connection breaks or the timer fires while the body is read, the catch
              // below reports a network error even though a status had arrived.
              return response.arrayBuffer().then(function(buffer) {
                answer(response.status, 0, lines, new Uint8Array(buffer), "");
              });
            })
            .catch(
                function(e) { answer(0, 1, "", new Uint8Array(0), String(e && e.message || e)); });
      });
// clang-format on

std::string UrlEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 positive, as isalnum and the table index need: the
  // bytes C3 A9 become "%C3%A9", and a space becomes "%20", not "+".
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Requests stay in pending_ from Send until their answer. The queue is borrowed and must outlive
// the client.
class WebHttpClient final : public platform::HttpClient {
 public:
  explicit WebHttpClient(platform::MainThreadQueue& queue) : queue_(queue) {
    thermae_http_attach(this, 1);
  }
  ~WebHttpClient() override { thermae_http_attach(this, 0); }

  void Send(platform::HttpRequest request, Done done) override {
    int id = nextId_++;
    std::string headers, body;
    for (const auto& [name, value] : request.headers) headers += name + ":" + value + "\n";
    if (request.method == platform::HttpRequest::Method::Post) {
      // The fields a = "x y" and b = "1&2" become "a=x%20y&b=1%262". The form is sent with a Post
      // only.
      for (const auto& [name, value] : request.form) {
        if (!body.empty()) body += '&';
        body += UrlEncode(name) + "=" + UrlEncode(value);
      }
      // Added last, so it replaces a header of the same spelling from the request when the page
      // fills its headers object.
      headers += "Content-Type:application/x-www-form-urlencoded\n";
    }
    std::string downloadPath = request.downloadPath;
    pending_[id] = {std::move(done), std::move(downloadPath)};
    // 2.5 seconds become 2500 ms; zero or less means the default of 20000 ms.
    int timeoutMs =
        request.timeoutSeconds > 0 ? static_cast<int>(request.timeoutSeconds * 1000) : 20000;
    // The page turns the texts into its own strings before this call returns, so the local buffers
    // need not outlive it.
    thermae_http_send(this, id, request.method == platform::HttpRequest::Method::Post,
                      request.url.c_str(), headers.c_str(), body.c_str(), timeoutMs);
  }

  void Done(int id, platform::HttpResponse response) {
    auto it = pending_.find(id);
    // An id leaves the map with its first answer, so a callback is posted at most once.
    if (it == pending_.end()) return;
    Pending p = std::move(it->second);
    pending_.erase(it);
    if (response.ok() && !p.downloadPath.empty()) {
      std::string partial = p.downloadPath + ".part";
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
      out.close();
      // The stream is closed before this test so that a failed last flush shows too. A failure
      // removes the partial file and turns the answer into a network error, though its status
      // stays.
      if (!out || std::rename(partial.c_str(), p.downloadPath.c_str()) != 0) {
        std::remove(partial.c_str());
        response.networkError = true;
        response.error = "the answer could not be written to '" + p.downloadPath + "'";
      }
      response.body.clear();
    }
    // The queue may run the callback after the client is gone; the weak pointer then no longer
    // locks and the callback is dropped.
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([alive, response = std::move(response), done = std::move(p.done)] {
      if (alive.lock() && done) done(response);
    });
  }

 private:
  struct Pending {
    HttpClient::Done done;
    std::string downloadPath;
  };
  platform::MainThreadQueue& queue_;
  // The value is not read; only the lifetime of the pointer counts, which ends with the client.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<int, Pending> pending_;
  int nextId_ = 1;
};

// Reads the "name:value" lines the page writes; null gives an empty list, and lines with no colon
// or no name are left out.
std::vector<std::pair<std::string, std::string>> HeaderList(const char* text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string s = text ? text : "";
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    std::string line = s.substr(start, end - start);
    if (size_t colon = line.find(':'); colon != std::string::npos && colon > 0)
      out.emplace_back(line.substr(0, colon), line.substr(colon + 1));
    start = end + 1;
  }
  return out;
}

}  // namespace

// Called by the page only for a client that is still alive.
void AnswerWebRequest(void* client, int id, platform::HttpResponse response) {
  static_cast<WebHttpClient*>(client)->Done(id, std::move(response));
}

std::unique_ptr<platform::HttpClient> CreateWebHttpClient(platform::MainThreadQueue& queue) {
  return std::make_unique<WebHttpClient>(queue);
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void thermae_web_http_done(void* client, int id, int status,
                                                           int networkError, const char* headers,
                                                           const char* body, int length,
                                                           const char* error) {
  // A failed fetch comes with status 0 and the browser's message; a 404 is no network error but an
  // HTTP error with the text "HTTP status 404".
  platform::HttpResponse r;
  r.status = status;
  r.networkError = networkError != 0;
  r.httpError = !r.networkError && status >= 400;
  r.error = r.networkError ? std::string(error ? error : "no connection")
            : r.httpError  ? "HTTP status " + std::to_string(status)
                           : "";
  r.headers = web::HeaderList(headers);
  r.body.assign(body, static_cast<size_t>(length));
  web::AnswerWebRequest(client, id, std::move(r));
}
