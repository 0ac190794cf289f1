/*
 * Returns the fixed start unless the profile holds that moment or a later one; then sixty seconds
 * past it.
 */
#include "app/PlayClock.h"

#include "profile/StoredMoment.h"

namespace app {

platform::DateTime PlayClock::startFor(const platform::ProfileStore& profile) {
  const auto latest = game::StoredMoment::latest(profile);
  if (!latest || *latest < kFirstMoment) return kFirstMoment;
  return platform::addSeconds(*latest, 60);
}

}  // namespace app
