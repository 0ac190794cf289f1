// The profile's folder of a page in a browser lives in memory (a file system
// mounted on IndexedDB by the page); this copies it into IndexedDB. A commit
// holding a reward or a purchase is copied at once and holds the frame loop
// until IndexedDB has it, so the game shows nothing it has not kept (one made
// while another copy runs is copied as soon as that ends, the loop held
// meanwhile); a commit of settings alone is copied within a second. A full or refused storage is
// told through lastError(), with the browser's words, and tried again once a
// second while the game goes on. Built for the browser only; depends on
// Emscripten's JavaScript bridge and its file system.
#pragma once

#include <string>

#include "platform/store/ProfileMirror.h"

namespace platform {

class IndexedDbMirror : public ProfileMirror {
 public:
  // How long changes that may wait (settings), or a failed copy, wait.
  static constexpr double kRelaxedSeconds = 1.0;

  explicit IndexedDbMirror(std::string folder);
  ~IndexedDbMirror() override;

  void afterCommit(bool stored, bool urgent) override;
  // While a reward waits for a copy, or is being copied (unless copies fail).
  bool holding() const override { return error_.empty() && (runningUrgent_ || dirtyUrgent_); }
  std::string lastError() const override { return error_; }
  // The page's script: a copy ended (an empty error when it succeeded).
  void copyEnded(const std::string& error);
  int copiesMade() const { return copies_; }

 private:
  void start(double now);

  std::string folder_;
  bool dirty_ = false;          // changes not yet copied
  bool dirtyUrgent_ = false;    // among them a reward or purchase
  bool running_ = false;
  bool runningUrgent_ = false;
  double lastStart_ = -1e9;     // seconds, the page's clock
  std::string error_;
  int copies_ = 0;
};

}  // namespace platform
