/*
 * Compares the store's state after each commit with the last one seen and writes only when it
 * changes.
 */
#include "app/SaveWatch.h"

#include "platform/store/ProfileStore.h"

namespace app {

void SaveWatch::afterCommit(const platform::ProfileStore& store) {
  const bool failing = store.hasPendingChanges() && !store.lastError().empty();
  if (failing == failing_) return;
  // Recorded even without a stream, so failing() stays current.
  failing_ = failing;
  if (!out_) return;
  if (failing)
    *out_ << "sniper: progress cannot be saved: " << store.lastError()
          << "; the game keeps it and tries again every frame\n";
  else
    *out_ << "sniper: progress is saved again\n";
  out_->flush();
}

}  // namespace app
