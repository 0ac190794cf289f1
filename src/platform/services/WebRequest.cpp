/*
 * Gets one yes-or-no answer by the first way the client offers: asked on the spot, delivered later
 * through a callback, or asked on a worker thread. Whichever way is taken reports through
 * Answer::finish, which done() and succeeded() read. The destructor cancels first and then joins
 * the worker, which still uses the client until it ends.
 */
#include "platform/services/WebRequest.h"

#include "platform/services/WebClient.h"

namespace platform {

namespace {

bool ask(WebClient& client, const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled) {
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
    answer_->finish(ask(client, url, timeoutMs, answer_->cancelled));
    return;
  }
  try {
    // Held weakly, so a callback that comes after the request is destroyed finds no answer to fill
    // and does nothing.
    std::weak_ptr<Answer> later = answer_;
    if (client.getLater(url, timeoutMs, [later](bool ok) {
          if (auto answer = later.lock()) answer->finish(ok);
        }))
      return;
  } catch (...) {
    answer_->finish(false);
    return;
  }
  worker_ = std::thread([answer = answer_, &client, url = std::move(url), timeoutMs] {
    answer->finish(ask(client, url, timeoutMs, answer->cancelled));
  });
}

void WebRequest::Answer::finish(bool ok) {
  // The result goes in before done is released, so a thread that sees done also sees the result.
  succeeded.store(ok, std::memory_order_relaxed);
  done.store(true, std::memory_order_release);
}

WebRequest::~WebRequest() {
  answer_->cancelled.store(true);
  wait();
}

void WebRequest::wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace platform
