// The web client of this build, on libcurl: one GET with a connect and a
// total timeout, no redirects followed (a 3xx already shows the network is
// there), the body thrown away as it arrives. Each call uses its own handle,
// so calls from different threads do not interfere. An override (the
// console's "online true|false") answers without any request.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/WebClient.h"

namespace platform {

class CurlWebClient : public WebClient {
 public:
  CurlWebClient();
  bool get(const std::string& url, int timeoutMs) override;
  // Looks at cancelled every few milliseconds while it waits on the network.
  bool get(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled) override;
  bool answersAtOnce() const override { return currentOverride().has_value(); }

  void setOverride(std::optional<bool> online);
  std::optional<bool> currentOverride() const;

  // Why the last real request answered false ("" after a success); for the
  // console and diagnostics.
  std::string lastError() const;
  // How many requests went to the network (overridden answers do not count).
  int requestsSent() const { return requestsSent_.load(); }

 private:
  bool fetch(const std::string& url, int timeoutMs, const std::atomic<bool>* cancelled);
  void setLastError(std::string error);

  std::atomic<int> override_{-1};  // -1 none, 0 offline, 1 online
  std::atomic<int> requestsSent_{0};
  mutable std::mutex errorMutex_;
  std::string lastError_;
};

}  // namespace platform
