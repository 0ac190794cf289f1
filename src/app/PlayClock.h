// Where an auto-played run (`sniper play`, `sniper campaign`, with or
// without --regions) sets the game's clock: a fixed moment on a fresh
// profile, so runs repeat, or a minute after the latest moment a used
// profile stores. A clock behind the stored energy clock, bonus or wheel
// would lock them, as the game's rules say for a clock moved back, and stop
// a second campaign at its first start. Depends on the profile's stored
// moments only.
#pragma once

#include "platform/clock/DateTime.h"

namespace platform {
class ProfileStore;
}

namespace app {

class PlayClock {
 public:
  static constexpr platform::DateTime kFirstMoment{2026, 1, 1, 12, 0, 0};

  static platform::DateTime startFor(const platform::ProfileStore& profile);
};

}  // namespace app
