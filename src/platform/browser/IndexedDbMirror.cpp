#include "platform/browser/IndexedDbMirror.h"

#include <emscripten/emscripten.h>

namespace platform {

namespace {

IndexedDbMirror* current = nullptr;

}  // namespace

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void sniper_mirror_ended(const char* error) {
  if (platform::current) platform::current->copyEnded(error ? error : "");
}

}

// Copies the folder's changed files into IndexedDB in one transaction. The
// page's "leaving" handler (Module.sniperFlushProfile) copies once more when
// the tab is hidden or closed.
EM_JS(void, sniper_mirror_start, (const char* folder), {
  const path = UTF8ToString(folder);
  const say = (text) => {
    const bytes = lengthBytesUTF8(text) + 1;
    const at = _malloc(bytes);
    stringToUTF8(text, at, bytes);
    _sniper_mirror_ended(at);
    _free(at);
  };
  let mounted = null;
  try { mounted = FS.lookupPath(path).node.mount; } catch (e) {}
  if (!mounted || !FS.filesystems.IDBFS || mounted.type !== FS.filesystems.IDBFS) {
    say("cannot keep the profile in this browser: the browser offers no storage for the game's data");
    return;
  }
  FS.syncfs(false, (error) => {
    if (!error) {
      Module.sniperProfileCopies = (Module.sniperProfileCopies || 0) + 1;  // the page's tests count them
      say("");
      return;
    }
    const name = (error && (error.name || (error.target && error.target.error && error.target.error.name))) || "";
    if (name === "QuotaExceededError")
      say("cannot keep the profile in this browser: the browser's storage for this site is full");
    else
      say("cannot keep the profile in this browser: the browser refused to store the game's data" +
          (name ? " (" + name + ")" : ""));
  });
});

EM_JS(void, sniper_mirror_install_leave, (), {
  Module.sniperFlushProfile = () => { try { FS.syncfs(false, () => {}); } catch (e) {} };
});

namespace platform {

IndexedDbMirror::IndexedDbMirror(std::string folder) : folder_(std::move(folder)) {
  current = this;
  sniper_mirror_install_leave();
}

IndexedDbMirror::~IndexedDbMirror() {
  if (current == this) current = nullptr;
}

void IndexedDbMirror::afterCommit(bool stored, bool urgent) {
  if (stored) {
    dirty_ = true;
    dirtyUrgent_ = dirtyUrgent_ || urgent;
  }
  if (!dirty_ || running_) return;
  const double now = emscripten_get_now() / 1000.0;
  // A reward goes at once, unless copies are failing: then the game goes on
  // and tries again at the relaxed pace.
  const bool atOnce = dirtyUrgent_ && error_.empty();
  if (atOnce || now - lastStart_ >= kRelaxedSeconds) start(now);
}

void IndexedDbMirror::start(double now) {
  running_ = true;
  runningUrgent_ = dirtyUrgent_ && error_.empty();
  dirty_ = false;
  dirtyUrgent_ = false;
  lastStart_ = now;
  sniper_mirror_start(folder_.c_str());
}

void IndexedDbMirror::copyEnded(const std::string& error) {
  running_ = false;
  runningUrgent_ = false;
  error_ = error;
  if (!error.empty()) {
    // Nothing copied: everything waits for the next try, at the relaxed pace.
    dirty_ = true;
    return;
  }
  ++copies_;
  // A reward committed while this copy ran: the loop is held for it, so go on at once.
  if (dirtyUrgent_) start(emscripten_get_now() / 1000.0);
}

}  // namespace platform
