// Tells the player when progress cannot be saved (a full disk, a file taken
// away, a browser refusing its storage): once when the profile's commits, or
// the copies of its mirror, start failing, with the reason, and once when
// they succeed again. The store keeps every change meanwhile and the engine
// retries each frame. Depends on the profile store and its mirror only.
#pragma once

#include <ostream>
#include <string>

namespace platform {
class ProfileMirror;
class ProfileStore;
}  // namespace platform

namespace app {

class SaveWatch {
 public:
  explicit SaveWatch(std::ostream* out) : out_(out) {}
  void setStream(std::ostream* out) { out_ = out; }

  // After each commit of the store (and the mirror's turn, when there is one).
  void afterCommit(const platform::ProfileStore& store, const platform::ProfileMirror* mirror = nullptr);
  bool failing() const { return failing_; }
  // Why, while failing: the store's error first, else the mirror's.
  const std::string& reason() const { return reason_; }

 private:
  std::ostream* out_;
  bool failing_ = false;
  std::string reason_;
};

}  // namespace app
