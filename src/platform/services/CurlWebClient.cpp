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

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

bool isHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

struct HandleCloser {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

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
  return fetch(url, timeoutMs);
}

bool CurlWebClient::fetch(const std::string& url, int timeoutMs) {
  if (!isHttpUrl(url)) {
    setLastError("not an http or https address: " + url);
    return false;
  }
  std::unique_ptr<CURL, HandleCloser> handle(curl_easy_init());
  if (!handle) {
    setLastError("cannot create a request");
    return false;
  }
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

  ++requestsSent_;
  const CURLcode rc = curl_easy_perform(h);
  if (rc != CURLE_OK) {
    setLastError(errorText[0] != 0 ? errorText : curl_easy_strerror(rc));
    return false;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 399) {
    setLastError("HTTP status " + std::to_string(status));
    return false;
  }
  setLastError("");
  return true;
}

}  // namespace platform
