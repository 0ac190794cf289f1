/*
 * Asks the client once, either on the caller's thread or on a worker that the destructor cancels
 * and joins.
 */
#include "platform/services/WebRequest.h"

#include "platform/services/WebClient.h"

namespace platform {

namespace {

bool ask(WebClient& client, const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled) {
  // An exception leaving the worker's function would end the process.
  try {
    return client.get(url, timeoutMs, cancelled);
  } catch (...) {
    // A client that throws is offline as far as the game cares.
    return false;
  }
}

}  // namespace

WebRequest::WebRequest(WebClient& client, std::string url, int timeoutMs) {
  if (client.answersAtOnce()) {
    finish(ask(client, url, timeoutMs, cancelled_));
    return;
  }
  worker_ = std::thread(
      [this, &client, url = std::move(url), timeoutMs] { finish(ask(client, url, timeoutMs, cancelled_)); });
}

void WebRequest::finish(bool ok) {
  // Stored before done_, whose release pairs with the acquire in done(): whoever sees done also
  // sees this answer.
  succeeded_.store(ok, std::memory_order_relaxed);
  done_.store(true, std::memory_order_release);
}

WebRequest::~WebRequest() {
  cancelled_.store(true);
  wait();
}

void WebRequest::wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace platform
