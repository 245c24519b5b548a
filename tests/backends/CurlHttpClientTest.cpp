/*
 * Runs the curl-based HTTP client against a small local server and checks both what comes back and
 * what was sent. A test gives the server its reply, makes a MainThreadQueue and then a client on
 * it, and usually sends through Await, which pumps the queue until the callback has run. Answers
 * reach the calling thread only through RunDue, and the tests about destroying the client use that
 * to hold an answer back. The last test drives a scripted client that needs neither queue nor
 * server.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backends/CurlHttpClient.h"
#include "engine/Log.h"
#include "platform/MainThreadQueue.h"
#include "support/LocalServer.h"

namespace {

using testsupport::LocalServer;

// Pumps the queue as a frame loop would until the answer arrives (or 10 s pass).
platform::HttpResponse Await(platform::MainThreadQueue& queue, platform::HttpClient& client,
                             platform::HttpRequest request) {
  std::optional<platform::HttpResponse> response;
  auto caller = std::this_thread::get_id();
  // Send only starts the request; the callback runs from RunDue below, on this same thread, and
  // filling response ends the loop. If the 1000 rounds of 10 ms pass without an answer, a default
  // response goes back, so callers have to check its fields.
  client.Send(std::move(request), [&](const platform::HttpResponse& r) {
    EXPECT_EQ(std::this_thread::get_id(), caller) << "delivered on the pumping thread";
    response = r;
  });
  EXPECT_FALSE(response) << "never inside Send";
  for (int i = 0; i < 1000 && !response; ++i) {
    queue.RunDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return response.value_or(platform::HttpResponse{});
}

TEST(CurlHttpClientTest, GetReturnsStatusHeadersAndBody) {
  LocalServer server(
      "HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 5\r\n"
      "Connection: close\r\n\r\nhello");
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  platform::HttpRequest request;
  request.url = server.Url("/time");
  request.headers = {{"X-Game", "thermae"}};
  platform::HttpResponse r = Await(queue, *client, request);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello");
  // Asked for in lower case although the server sent "Date", since HTTP header names do not depend
  // on case.
  EXPECT_EQ(r.Header("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_NE(server.received().find("GET /time HTTP/1.1"), std::string::npos);
  EXPECT_NE(server.received().find("X-Game: thermae"), std::string::npos);
}

TEST(CurlHttpClientTest, PostSendsAnEncodedForm) {
  LocalServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Post;
  request.url = server.Url("/sdk/getToken.php");
  // The space and the ampersand are there to be encoded: "a b&c" must go out as a%20b%26c, because
  // a bare & would end this field and begin another.
  request.form = {{"token", "a b&c"}, {"Veltrix", "1.2.3"}};
  platform::HttpResponse r = Await(queue, *client, request);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_NE(server.received().find("token=a%20b%26c&Veltrix=1.2.3"), std::string::npos)
      << server.received();
}

TEST(CurlHttpClientTest, ErrorsAreReportedAndAFailedDownloadLeavesNoFile) {
  LocalServer server(
      "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope");
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("thermae-dl-" + std::to_string(getpid()));
  platform::HttpRequest request;
  request.url = server.Url("/sdk/t/file.json");
  // With a path set, the body is meant for a file. After a 404 neither the final name nor its
  // .part companion may remain, even though the error answer has a body of its own.
  request.downloadPath = file.string();
  platform::HttpResponse r = Await(queue, *client, request);
  EXPECT_TRUE(r.httpError);
  EXPECT_EQ(r.status, 404);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

TEST(CurlHttpClientTest, ADownloadGoesToItsFile) {
  LocalServer server("HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\ncontent");
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("thermae-dl-ok-" + std::to_string(getpid()));
  platform::HttpRequest request;
  request.url = server.Url("/f");
  request.downloadPath = file.string();
  platform::HttpResponse r = Await(queue, *client, request);
  EXPECT_TRUE(r.ok()) << r.error;
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "content");
  // The bytes of a download are in the file alone, so the response does not carry a second copy.
  EXPECT_TRUE(r.body.empty());
  std::filesystem::remove(file);
}

TEST(CurlHttpClientTest, AServerThatNeverAnswersTimesOut) {
  LocalServer server("");
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  platform::HttpRequest request;
  request.url = server.Url("/slow");
  // Far below the ten seconds Await pumps for, so that the error comes from the client's own
  // time-out and not from Await giving up.
  request.timeoutSeconds = 0.3;
  platform::HttpResponse r = Await(queue, *client, request);
  EXPECT_TRUE(r.networkError);
  EXPECT_FALSE(r.error.empty());
}

TEST(CurlHttpClientTest, DestroyingTheClientDropsAnswersThatHaveNotArrived) {
  LocalServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  platform::MainThreadQueue queue;
  bool called = false;
  {
    auto client = platform::CreateCurlHttpClient(queue);
    platform::HttpRequest request;
    request.url = server.Url("/x");
    client->Send(request, [&](const platform::HttpResponse&) { called = true; });
    // Gives the answer time to come in while nobody pumps the queue. The client is destroyed
    // before RunDue, so an answer already waiting must be dropped too; the flag lives outside the
    // block so that a late callback would still be seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  queue.RunDue();
  EXPECT_FALSE(called);
}

// Quitting while a server holds a request open aborts it at once instead of waiting out its
// time-out (20 s here); its answer never comes.
TEST(CurlHttpClientTest, DestroyingTheClientAbortsTheRequestInFlight) {
  LocalServer server("");
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  platform::HttpRequest request;
  request.url = server.Url("/never");
  request.timeoutSeconds = 20;
  bool called = false;
  client->Send(request, [&](const platform::HttpResponse&) { called = true; });
  // Waits up to 5 s for the request to show up at the server. Without this the client could be
  // gone before anything was in flight, and a quick end would prove nothing.
  for (int i = 0; i < 500 && server.received().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(server.received().empty()) << "the request reached the server";
  auto start = std::chrono::steady_clock::now();
  client.reset();
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::seconds(2)) << "the quit waited for the time-out";
  queue.RunDue();
  EXPECT_FALSE(called);
}

// The error says what kind of failure it was; curl's own text names the host and port, and
// server addresses can be secrets.
TEST(CurlHttpClientTest, ErrorsNameTheKindNeverTheAddress) {
  // The zeroed address asks for port 0, so the system picks a free one and getsockname tells
  // which. Closing the socket leaves a port that refuses connections, and its number is known, so
  // the error text can be searched for it.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  std::string port = std::to_string(ntohs(addr.sin_port));
  close(fd);  // nobody listens there now
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  platform::HttpRequest request;
  request.url = "http://127.0.0.1:" + port + "/sdk/getToken.php";
  platform::HttpResponse r = Await(queue, *client, request);
  EXPECT_TRUE(r.networkError);
  EXPECT_EQ(r.error, "Couldn't connect to server");
  EXPECT_EQ(r.error.find("127.0.0.1"), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find(port), std::string::npos) << r.error;
}

TEST(CurlHttpClientTest, AnswersLargerThanTheCapFail) {
  const std::string body(100, 'b');
  // An announced length can be refused from the header alone. Without Content-Length the body ends
  // when the connection closes, so the excess shows only by counting bytes as they arrive; the
  // third case repeats that with a file as the target.
  struct Case {
    const char* name;
    std::string reply;
    bool download;
  } cases[] = {
      {"announced", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + body,
       false},
      {"unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, false},
      {"to a file", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, true},
  };
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("thermae-cap-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer server(c.reply);
    platform::MainThreadQueue queue;
    auto client = platform::CreateCurlHttpClient(queue);
    platform::HttpRequest request;
    request.url = server.Url("/big");
    request.maxBodyBytes = 10;
    if (c.download) request.downloadPath = file.string();
    platform::HttpResponse r = Await(queue, *client, request);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "the answer is larger than 10 bytes");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    // The cap is inclusive: the 100-byte answer that failed at 10 passes at exactly 100. It also
    // shows that the same client still works after a refused answer.
    request.maxBodyBytes = 100;
    r = Await(queue, *client, request);
    EXPECT_TRUE(r.ok()) << r.error;
    std::filesystem::remove(file);
  }
}

// A form carries the access key: a redirect to another host is not followed with it, one on the
// same server is.
TEST(CurlHttpClientTest, AFormFollowsRedirectsOnlyOnItsOwnServer) {
  // The redirect needs the port, which is known only once the server exists, so the reply is set
  // afterwards. It leads back to this same port under the name localhost: a followed redirect
  // could arrive here and be counted, so a count of 1 shows that none was.
  LocalServer server("");
  std::string elsewhere = "http://localhost:" + std::to_string(server.port()) + "/elsewhere";
  server.SetReplies({"HTTP/1.1 307 Temporary Redirect\r\nLocation: " + elsewhere +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"});
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue);
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Post;
  request.url = server.Url("/sdk/getToken.php");
  request.form = {{"key", "secret"}};
  platform::HttpResponse r = Await(queue, *client, request);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "redirected to another server; the form was not sent there");
  EXPECT_EQ(server.requests(), 1);

  // 307 and 308 both keep the method and the body, so the second request is again a POST with the
  // form in it. The count runs on from the first part: 1 + 2 = 3.
  server.SetReplies(
      {"HTTP/1.1 308 Permanent Redirect\r\nLocation: /sdk/v2/getToken.php\r\n"
       "Content-Length: 0\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}"});
  r = Await(queue, *client, request);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.body, "{}");
  EXPECT_EQ(server.requests(), 3);
  EXPECT_NE(server.received().find("POST /sdk/v2/getToken.php"), std::string::npos);
  EXPECT_NE(server.received().find("key=secret"), std::string::npos);
}

// The library is loaded by the first request. Without it every request is a network error and
// the reason is logged once.
TEST(CurlHttpClientTest, WithoutTheLibraryRequestsFailAsNetworkErrors) {
  engine::LogCapture log;
  platform::MainThreadQueue queue;
  auto client = platform::CreateCurlHttpClient(queue, "libthermae-no-such-curl.so");
  platform::HttpRequest request;
  request.url = "http://127.0.0.1:9/";
  // Two rounds, because only the first failure may log the reason. Both answers still come through
  // the queue and not from inside Send, as Await checks.
  for (int i = 0; i < 2; ++i) {
    platform::HttpResponse r = Await(queue, *client, request);
    EXPECT_TRUE(r.networkError);
    EXPECT_EQ(r.error, "cannot start a web request");
  }
  queue.RunDue();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("libthermae-no-such-curl.so could not be loaded"));
}

TEST(ScriptedHttpClientTest, AnswersInAnyOrderAndOnlyOnce) {
  platform::ScriptedHttpClient client;
  std::vector<int> answered;
  for (int i = 0; i < 2; ++i) {
    platform::HttpRequest request;
    request.url = "https://x/" + std::to_string(i);
    client.Send(request, [&answered, i](const platform::HttpResponse&) { answered.push_back(i); });
  }
  // Requests are numbered from 0 in the order sent. Respond runs the callback itself, as no queue
  // is pumped here, and returns false for a number already answered (the second 1) or never sent
  // (2, with only 0 and 1 sent).
  EXPECT_TRUE(client.Respond(1, {}));
  EXPECT_FALSE(client.Respond(1, {}));
  EXPECT_TRUE(client.Respond(0, {}));
  EXPECT_FALSE(client.Respond(2, {}));
  EXPECT_EQ(answered, (std::vector<int>{1, 0}));
}

}  // namespace
