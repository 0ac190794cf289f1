#include "platform/services/WebRequest.h"

#include "platform/services/WebClient.h"

namespace platform {

WebRequest::WebRequest(WebClient& client, std::string url, int timeoutMs) {
  worker_ = std::thread([this, &client, url = std::move(url), timeoutMs] {
    bool ok = false;
    try {
      ok = client.get(url, timeoutMs);
    } catch (...) {
      // A client that throws is offline as far as the game cares.
      ok = false;
    }
    succeeded_.store(ok, std::memory_order_relaxed);
    done_.store(true, std::memory_order_release);
  });
}

WebRequest::~WebRequest() { wait(); }

void WebRequest::wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace platform
