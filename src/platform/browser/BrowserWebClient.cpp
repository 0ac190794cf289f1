/*
 * Sends a request through the page's fetch and returns its result to a C++ callback. getLater
 * keeps the callback in a map under a fresh id and gives the script that id; the script later
 * calls sniper_web_answer, which words the failure and passes it to answer, where the callback is
 * found, removed and run. An override is checked first in both get and getLater, so neither
 * touches the network then.
 */
#include "platform/browser/BrowserWebClient.h"

#include <emscripten/emscripten.h>

#include <map>
#include <string>
#include <utility>

namespace platform {

namespace {

struct Waiting {
  // Not owned: answer writes through this pointer, so the client must outlive its pending
  // requests.
  BrowserWebClient* client;
  std::function<void(bool)> done;
};

std::map<int, Waiting>& waiting() {
  static std::map<int, Waiting> requests;
  return requests;
}

bool isHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

}  // namespace platform

extern "C" {

// how: 0 answered, 1 timed out, 2 an HTTP status outside 200..399 (status), 3 no network.
EMSCRIPTEN_KEEPALIVE void sniper_web_answer(int id, int how, int status) {
  static const char* const kWhy[] = {"", "timed out", "HTTP status ", "no answer from the network"};
  // A code outside 0..3 still counts as a failure, with an empty reason.
  std::string why = how >= 0 && how <= 3 ? kWhy[how] : "";
  if (how == 2) why += std::to_string(status);
  platform::BrowserWebClient::answer(id, how == 0, why.c_str());
}

}

// The fetch itself. "no-cors" lets any site answer (opaquely); "manual"
// keeps a redirect as the answer instead of following it.
EM_JS(void, sniper_web_fetch, (int id, const char* url, int timeoutMs), {
  const address = UTF8ToString(url);
  let answered = false;
  const finish = (how, status) => {
    if (answered) return;
    answered = true;
    _sniper_web_answer(id, how, status);
  };
  let controller = null;
  try { controller = new AbortController(); } catch (e) {}
  const timer = setTimeout(() => { if (controller) controller.abort(); finish(1, 0); }, timeoutMs);
  fetch(address, { mode: "no-cors", cache: "no-store", redirect: "manual", credentials: "omit",
                   signal: controller ? controller.signal : undefined })
    .then((r) => {
      clearTimeout(timer);
      const ok = r.type === "opaque" || r.type === "opaqueredirect" || (r.status >= 200 && r.status < 400);
      finish(ok ? 0 : 2, r.status);
    })
    .catch(() => { clearTimeout(timer); finish(3, 0); });
});

namespace platform {

bool BrowserWebClient::get(const std::string& url, int timeoutMs) {
  (void)url;
  (void)timeoutMs;
  if (const auto forced = currentOverride()) return *forced;
  lastError_ = "a page cannot wait for the network";
  return false;
}

bool BrowserWebClient::getLater(const std::string& url, int timeoutMs, std::function<void(bool)> done) {
  if (const auto forced = currentOverride()) {
    // Here done runs before getLater returns, and lastError_ keeps its earlier text.
    done(*forced);
    return true;
  }
  if (!isHttpUrl(url)) {
    lastError_ = "not a web address: " + url;
    done(false);
    return true;
  }
  // Shared by all clients, as the map is, so two clients cannot use the same id.
  static int nextId = 0;
  const int id = ++nextId;
  // Stored before the fetch starts, so the answer finds its entry.
  waiting()[id] = Waiting{this, std::move(done)};
  ++requestsSent_;
  sniper_web_fetch(id, url.c_str(), timeoutMs > 0 ? timeoutMs : 1);
  return true;
}

void BrowserWebClient::answer(int id, bool ok, const char* error) {
  auto it = waiting().find(id);
  if (it == waiting().end()) return;  // answered already (a time-out, then a late reply)
  // Moved out and erased before done runs, so the callback can start another request, which
  // inserts into this same map.
  Waiting w = std::move(it->second);
  waiting().erase(it);
  w.client->lastError_ = ok ? std::string() : std::string(error ? error : "");
  w.done(ok);
}

void BrowserWebClient::setOverride(std::optional<bool> online) { override_.store(online ? (*online ? 1 : 0) : -1); }

std::optional<bool> BrowserWebClient::currentOverride() const {
  const int v = override_.load();
  if (v < 0) return std::nullopt;
  return v == 1;
}

}  // namespace platform
