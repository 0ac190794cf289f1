// Tells the player when progress cannot be saved (a full disk, a file taken
// away): once when the profile's commits start failing, with the reason, and
// once when they succeed again. The store keeps every change meanwhile and
// the engine retries each frame. Depends on the profile store only.
#pragma once

#include <ostream>

namespace platform {
class ProfileStore;
}

namespace app {

class SaveWatch {
 public:
  explicit SaveWatch(std::ostream* out) : out_(out) {}
  void setStream(std::ostream* out) { out_ = out; }

  // After each commit of the store.
  void afterCommit(const platform::ProfileStore& store);
  bool failing() const { return failing_; }

 private:
  std::ostream* out_;
  bool failing_ = false;
};

}  // namespace app
