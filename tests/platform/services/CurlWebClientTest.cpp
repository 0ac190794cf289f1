// The web client against a tiny HTTP server on 127.0.0.1 started here, a
// closed port and a server that never answers; and the override.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/CurlWebClient.h"
#include "platform/services/WebRequest.h"

using platform::CurlWebClient;

namespace {

// Runs the web client and the background request against real sockets on the loopback address. A
// small server on its own thread answers with a chosen status, or stays silent, and counts
// connections so a test can prove how many requests were really made. The override, a closed port
// and a client blocked on a mutex cover the cases where no server should be reached or the moment
// of the answer must be controlled. This short timeout keeps the tests that must run into it
// quick.
constexpr int kTimeoutMs = 250;

// Listens on an ephemeral port; answers each connection with `status`, or,
// when status is 0, reads until the client gives up and never answers.
class TinyServer {
 public:
  // Port 0 lets the kernel choose a free port, which getsockname then reads back for url. The
  // socket is already listening when the constructor returns, so a client may connect before the
  // thread has reached accept.
  explicit TinyServer(int status) : status_(status) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 4) != 0)
      ADD_FAILURE() << "cannot listen";
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, in the body: serve uses the listener, the counter and the mutex, and some of
    // these are declared after thread_ and so would not yet exist in its initialiser.
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters: shutdown makes accept fail, which ends serve, and the listener is closed
  // only after the join so the thread never uses a closed descriptor. With status 0 the join also
  // waits until the client has closed its connection.
  ~TinyServer() {
    // Wakes the blocked accept.
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string url(const std::string& path = "/generate_204") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int connections() const { return connections_.load(); }
  // Locked because the server thread may be writing the line at the same moment.
  std::string firstRequestLine() const {
    std::lock_guard lock(mutex_);
    return firstRequestLine_;
  }

 private:
  void serve() {
    for (;;) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      // Counted before the request is read, so a test can see a connection that will never be
      // answered.
      ++connections_;
      handle(client);
      ::close(client);
    }
  }
  void handle(int client) {
    std::string request;
    char buf[1024];
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the headers.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      if (firstRequestLine_.empty()) firstRequestLine_ = request.substr(0, request.find("\r\n"));
    }
    if (status_ == 0) {
      // Holds the connection open without answering; recv gives 0 or less once the client has
      // closed it or it fails.
      while (::recv(client, buf, sizeof buf, 0) > 0) {
      }
      return;
    }
    const std::string body(64 * 1024, 'x');  // more than one read's worth, all discarded
    // The Location header tempts a client that follows redirects into a second connection, which
    // the count would show.
    const std::string answer = "HTTP/1.1 " + std::to_string(status_) + " Status\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nLocation: /elsewhere\r\nConnection: close\r\n\r\n" +
                               body;
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
  }

  int status_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  // Atomic because a test polls it while the server thread increments it.
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::string firstRequestLine_;
};

// A port that nothing listens on: bound, then closed again.
int closedPort() {
  // Closing the socket leaves a port number where a connection is refused at once, unlike the
  // silent server, where only the timeout ends the wait.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(s);
  return ntohs(addr.sin_port);
}

TEST(CurlWebClient, AnswersTrueForSuccessAndRedirectStatusesOnly) {
  // The accepted rows run from 200 to 399; 199 lies just below that range, and 404 and 500 stand
  // for client and server errors.
  const struct {
    int status;
    bool online;
  } cases[] = {{200, true}, {204, true}, {302, true}, {399, true}, {404, false}, {500, false}, {199, false}};
  for (const auto& c : cases) {
    TinyServer server(c.status);
    CurlWebClient web;
    EXPECT_EQ(web.get(server.url(), kTimeoutMs), c.online) << c.status << ": " << web.lastError();
    EXPECT_EQ(server.connections(), 1) << "one request, no redirect followed";
    EXPECT_EQ(server.firstRequestLine(), "GET /generate_204 HTTP/1.1");
    // The error text is empty exactly when the answer was true, so a false answer always comes
    // with a reason here.
    EXPECT_EQ(web.lastError().empty(), c.online) << web.lastError();
  }
}

TEST(CurlWebClient, AnswersFalseWhenNobodyListensOrNobodyAnswers) {
  CurlWebClient web;
  EXPECT_FALSE(web.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/", kTimeoutMs));
  EXPECT_FALSE(web.lastError().empty());
  TinyServer silent(0);
  // The connection succeeds but no bytes come back, so this false arrives through the 250 ms
  // timeout.
  EXPECT_FALSE(web.get(silent.url(), kTimeoutMs));
  EXPECT_EQ(silent.connections(), 1);
}

TEST(WebRequest, LeavingWhileASilentServerHoldsTheRequestDoesNotWaitForTheTimeout) {
  CurlWebClient web;
  TinyServer silent(0);
  // Long enough to tell giving up from timing out: the bound below is a third of it, 10 seconds,
  // while waiting for the timeout would take 30.
  constexpr int kLongTimeoutMs = 30000;
  const auto started = std::chrono::steady_clock::now();
  {
    // The loop below waits until the server has accepted, so the request is truly in flight when
    // the scope ends and its destructor has to abandon it.
    platform::WebRequest check(web, silent.url(), kLongTimeoutMs);
    while (silent.connections() == 0) std::this_thread::yield();
    EXPECT_FALSE(check.done());
  }  // the scene that asked goes
  // Far below the timeout, however loaded the machine: the request was given up.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(kLongTimeoutMs / 3));
  // A request that is not cancelled still gets its answer.
  platform::WebRequest answered(web, silent.url(), kTimeoutMs);
  answered.wait();
  EXPECT_TRUE(answered.done());
  EXPECT_FALSE(answered.succeeded());
}

TEST(CurlWebClient, RefusesAddressesThatAreNotWebPagesWithoutARequest) {
  CurlWebClient web;
  for (const char* url : {"", "file:///etc/hostname", "ftp://127.0.0.1/", "127.0.0.1", "gopher://x/"}) {
    EXPECT_FALSE(web.get(url, kTimeoutMs)) << url;
  }
  // Refused addresses are turned away before they count as sent.
  EXPECT_EQ(web.requestsSent(), 0);
}

TEST(CurlWebClient, AnOverrideAnswersWithoutAnyRequestUntilCleared) {
  TinyServer server(204);
  CurlWebClient web;
  // The server would answer 204, so a false here can only come from the override; the closed port
  // below proves the same for true.
  web.setOverride(false);
  EXPECT_FALSE(web.get(server.url(), kTimeoutMs));
  web.setOverride(true);
  EXPECT_TRUE(web.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/", kTimeoutMs));
  EXPECT_EQ(web.currentOverride(), std::optional<bool>(true));
  EXPECT_EQ(web.requestsSent(), 0);
  EXPECT_EQ(server.connections(), 0);
  web.setOverride(std::nullopt);
  EXPECT_TRUE(web.get(server.url(), kTimeoutMs));
  EXPECT_EQ(server.connections(), 1);
}

TEST(CurlWebClient, CallsFromSeveralThreadsDoNotInterfere) {
  TinyServer ok(200);
  TinyServer missing(404);
  CurlWebClient web;
  std::atomic<int> right{0};
  std::vector<std::thread> threads;
  // The index is captured by value because the loop variable changes while the threads run. Even
  // indexes expect true from the 200 server and odd ones false from the 404 server, so a mixed-up
  // answer lowers the count below 4.
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      const bool expectOnline = i % 2 == 0;
      if (web.get(expectOnline ? ok.url() : missing.url(), kTimeoutMs) == expectOnline) ++right;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(right.load(), 4);
  EXPECT_EQ(web.requestsSent(), 4);
}

}  // namespace

namespace {

TEST(WebRequest, RunsBesideTheCallerAndReportsTheAnswerOnceDone) {
  TinyServer ok(204);
  TinyServer missing(404);
  CurlWebClient web;
  const struct {
    std::string url;
    bool online;
  } cases[] = {{ok.url(), true}, {missing.url(), false}, {"ftp://x/", false}};
  for (const auto& c : cases) {
    platform::WebRequest request(web, c.url, kTimeoutMs);
    request.wait();
    EXPECT_TRUE(request.done());
    EXPECT_EQ(request.succeeded(), c.online) << c.url;
  }
}

// A client whose answer the test releases, to see the request before it ends.
struct GatedClient : platform::WebClient {
  std::mutex gate;
  bool get(const std::string&, int) override {
    std::lock_guard lock(gate);
    return true;
  }
};

TEST(WebRequest, IsNotDoneNorSucceededWhileTheClientIsStillWorking) {
  GatedClient client;
  // Taken before the request is built, so get blocks and the two checks below cannot race with the
  // answer.
  std::unique_lock hold(client.gate);
  platform::WebRequest request(client, "http://x/", kTimeoutMs);
  EXPECT_FALSE(request.done());
  EXPECT_FALSE(request.succeeded());
  // Must come before wait, which would otherwise block forever on a client that needs this mutex.
  hold.unlock();
  request.wait();
  EXPECT_TRUE(request.succeeded());
}

}  // namespace

namespace {

// A forced answer needs no network, so it is ready on the frame that asked.
TEST(WebRequest, AForcedAnswerIsReadyAtOnce) {
  CurlWebClient web;
  for (bool online : {true, false}) {
    web.setOverride(online);
    platform::WebRequest request(web, "http://127.0.0.1:9/", kTimeoutMs);
    EXPECT_TRUE(request.done());
    EXPECT_EQ(request.succeeded(), online);
  }
  EXPECT_EQ(web.requestsSent(), 0);
}

}  // namespace

namespace {

// A client that answers later by itself (a browser page's fetch): no thread
// is started, get() is never asked, the answer arrives when the client
// calls back, and a request already gone is never written to.
struct LaterClient : platform::WebClient {
  std::vector<std::function<void(bool)>> waiting;
  int blockingCalls = 0;
  bool get(const std::string&, int) override {
    ++blockingCalls;
    return false;
  }
  bool getLater(const std::string&, int, std::function<void(bool)> done) override {
    waiting.push_back(std::move(done));
    return true;
  }
};

TEST(WebRequest, AClientThatAnswersLaterIsAskedWithoutAThreadAndMayOutliveTheRequest) {
  LaterClient client;
  for (bool online : {true, false}) {
    platform::WebRequest request(client, "https://example.org/", kTimeoutMs);
    request.wait();  // returns at once: nothing runs beside the caller
    EXPECT_FALSE(request.done());
    ASSERT_EQ(client.waiting.size(), 1u);
    client.waiting.back()(online);
    client.waiting.clear();
    EXPECT_TRUE(request.done());
    EXPECT_EQ(request.succeeded(), online);
  }
  {
    platform::WebRequest leaving(client, "https://example.org/", kTimeoutMs);
  }
  ASSERT_EQ(client.waiting.size(), 1u);
  client.waiting.back()(true);  // the scene that asked is gone: the answer is dropped
  EXPECT_EQ(client.blockingCalls, 0);
}

}  // namespace
