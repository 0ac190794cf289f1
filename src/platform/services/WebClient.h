// One plain web request, answered yes or no: the internet check. The game
// only needs to know whether a page answered.
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace platform {

class WebClient {
 public:
  virtual ~WebClient();
  // True on an HTTP answer in 200..399 within timeoutMs; false on anything
  // else, including a timeout. Blocks for at most about timeoutMs.
  virtual bool get(const std::string& url, int timeoutMs) = 0;
  // The same, giving up (false) soon after cancelled turns true; a client
  // that cannot stop early simply runs to its answer.
  virtual bool get(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled) {
    (void)cancelled;
    return get(url, timeoutMs);
  }
  // True when get() will answer without touching the network (a fixed or
  // forced answer): a WebRequest then asks on the caller's thread, so the
  // answer comes on a known frame.
  virtual bool answersAtOnce() const { return false; }
  // A client that must not block (a browser page has one thread) starts the
  // request, answers true, and later calls done with the answer on the
  // caller's thread, between frames. The default answers false: WebRequest
  // then asks get() on a thread of its own.
  virtual bool getLater(const std::string& url, int timeoutMs, std::function<void(bool)> done) {
    (void)url;
    (void)timeoutMs;
    (void)done;
    return false;
  }
};

}  // namespace platform
