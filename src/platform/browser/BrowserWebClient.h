// The web client of a page in a browser: one fetch with the same time-out the
// desktop's client keeps (the page's AbortController ends it), no redirect
// followed (a 3xx already shows the network is there), and the answer handed
// back between frames, since a page cannot block on the network. A server
// elsewhere that sends no CORS headers still answers: its opaque reply counts
// as an answer, as any HTTP status in 200..399 does. The console's override
// ("online true|false") answers without a request. Built for the browser only;
// depends on Emscripten's JavaScript bridge.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/WebClient.h"

namespace platform {

class BrowserWebClient : public WebClient {
 public:
  // A page cannot wait for the network: without an override this answers
  // false at once. The game asks through WebRequest, which uses getLater.
  bool get(const std::string& url, int timeoutMs) override;
  bool getLater(const std::string& url, int timeoutMs, std::function<void(bool)> done) override;
  bool answersAtOnce() const override { return currentOverride().has_value(); }

  void setOverride(std::optional<bool> online);
  std::optional<bool> currentOverride() const;
  std::string lastError() const { return lastError_; }
  int requestsSent() const { return requestsSent_; }

  // Called by the page's script with a request's answer.
  static void answer(int id, bool ok, const char* error);

 private:
  std::atomic<int> override_{-1};  // -1 none, 0 offline, 1 online
  int requestsSent_ = 0;
  std::string lastError_;
};

}  // namespace platform
