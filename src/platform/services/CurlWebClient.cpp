/*
 * Sends one GET and reduces the outcome to true or false: true means a completed transfer with a
 * status from 200 to 399. Both get overloads ask the override first and go on to fetch only when
 * there is none; fetch then runs either a plain blocking transfer or one that can be cancelled.
 * The reason for a failure is left in lastError_ behind a mutex, while the override and the
 * request counter are atomics.
 */
#include "platform/services/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// curl_global_init is not thread-safe and must run once before any handle.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Claims every byte as handled; a smaller count would make libcurl fail the transfer.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

bool isHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

struct HandleCloser {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// How long one wait on the network lasts before cancelled is looked at again.
constexpr int kCancelCheckMs = 5;

// curl_easy_perform, through a multi handle so the wait can be given up.
CURLcode performUnlessCancelled(CURL* h, const std::atomic<bool>& cancelled) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  // Stays the result when the loop ends through cancelled, so a flag already set on entry fails
  // without starting the transfer.
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  curl_multi_add_handle(multi, h);
  int running = 1;
  while (!cancelled.load()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
    if (running == 0) {
      int left = 0;
      // Failures of the transfer itself, such as a timeout, arrive as a message here and not
      // through the return value of curl_multi_perform.
      for (CURLMsg* m = curl_multi_info_read(multi, &left); m; m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) result = m->data.result;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, kCancelCheckMs, nullptr);
  }
  // The easy handle still belongs to fetch, which reads the status from it, so it is detached
  // before the multi handle goes.
  curl_multi_remove_handle(multi, h);
  curl_multi_cleanup(multi);
  return result;
}

}  // namespace

CurlWebClient::CurlWebClient() { initCurlOnce(); }

void CurlWebClient::setOverride(std::optional<bool> online) {
  override_.store(online ? (*online ? 1 : 0) : -1);
}

std::optional<bool> CurlWebClient::currentOverride() const {
  const int value = override_.load();
  if (value < 0) return std::nullopt;
  return value == 1;
}

std::string CurlWebClient::lastError() const {
  std::lock_guard lock(errorMutex_);
  return lastError_;
}

void CurlWebClient::setLastError(std::string error) {
  std::lock_guard lock(errorMutex_);
  lastError_ = std::move(error);
}

bool CurlWebClient::get(const std::string& url, int timeoutMs) {
  if (auto forced = currentOverride()) return *forced;
  return fetch(url, timeoutMs, nullptr);
}

bool CurlWebClient::get(const std::string& url, int timeoutMs, const std::atomic<bool>& cancelled) {
  if (auto forced = currentOverride()) return *forced;
  return fetch(url, timeoutMs, &cancelled);
}

bool CurlWebClient::fetch(const std::string& url, int timeoutMs, const std::atomic<bool>* cancelled) {
  if (!isHttpUrl(url)) {
    setLastError("not an http or https address: " + url);
    return false;
  }
  std::unique_ptr<CURL, HandleCloser> handle(curl_easy_init());
  if (!handle) {
    setLastError("cannot create a request");
    return false;
  }
  // libcurl reads a total timeout of 0 as no limit, so zero and negative values become 1 ms.
  const long timeout = std::max(1, timeoutMs);
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // A proxy from the environment is honoured, but never for this machine.
  curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout);
  // Signals for timeouts are not safe with threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discardBody);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "sniper/" SNIPER_VERSION);
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

  // Counted before the transfer, so failed and cancelled requests are included.
  ++requestsSent_;
  const CURLcode rc = cancelled ? performUnlessCancelled(h, *cancelled) : curl_easy_perform(h);
  if (rc != CURLE_OK) {
    setLastError(errorText[0] != 0 ? errorText : curl_easy_strerror(rc));
    return false;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // With redirects not followed, a 302 ends up here and counts as success; a 404 does not.
  if (status < 200 || status > 399) {
    setLastError("HTTP status " + std::to_string(status));
    return false;
  }
  setLastError("");
  return true;
}

}  // namespace platform
