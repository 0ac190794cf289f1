/*
 * Turns the state after each commit into one message per change between failing and working. The
 * last state is remembered, so repeated failures stay silent.
 */
#include "app/SaveWatch.h"

#include "platform/store/ProfileMirror.h"
#include "platform/store/ProfileStore.h"

namespace app {

void SaveWatch::afterCommit(const platform::ProfileStore& store, const platform::ProfileMirror* mirror) {
  // An error counts only while changes are still waiting to be stored.
  const bool storeFailing = store.hasPendingChanges() && !store.lastError().empty();
  const std::string mirrorError = mirror ? mirror->lastError() : std::string();
  const bool failing = storeFailing || !mirrorError.empty();
  const std::string reason = storeFailing ? store.lastError() : mirrorError;
  if (failing == failing_) {
    if (failing) reason_ = reason;
    return;
  }
  // Updated before the stream check, so failing() and reason() stay right without a stream.
  failing_ = failing;
  reason_ = failing ? reason : std::string();
  if (!out_) return;
  if (failing)
    *out_ << "sniper: progress cannot be saved: " << reason
          << "; the game keeps it and tries again every frame\n";
  else
    *out_ << "sniper: progress is saved again\n";
  out_->flush();
}

}  // namespace app
