// One web request run beside the game thread, so a timed routine can wait
// for it frame by frame instead of stalling a frame:
//   WebRequest check(*web, url, 2000);
//   while (!check.done()) co_await NextFrame();
//   bool online = check.succeeded();
// A client that answers at once is asked on the caller's thread, so the
// request is done when constructed; one that answers later by itself
// (WebClient::getLater) is asked without a thread. The client must outlive the request.
// Destroying an unfinished request cancels it: a scene change never waits
// on a silent server (a client that cannot be cancelled is waited for).
// Depends on WebClient only.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace platform {

class WebClient;

class WebRequest {
 public:
  WebRequest(WebClient& client, std::string url, int timeoutMs);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool done() const { return answer_->done.load(std::memory_order_acquire); }
  // The answer once done; false before.
  bool succeeded() const { return done() && answer_->succeeded.load(std::memory_order_relaxed); }
  // Blocks until done (tests, shut-down); a request answered later returns at once.
  void wait();

 private:
  // Shared with whoever answers, which may outlive the request.
  struct Answer {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::atomic<bool> succeeded{false};
    void finish(bool ok);
  };

  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
  std::thread worker_;
};

}  // namespace platform
