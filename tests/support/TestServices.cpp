/*
 * Stores the addresses of this object's members in the engine's service slots, replacing whatever
 * those slots held.
 */
#include "support/TestServices.h"

#include "platform/Engine.h"

namespace testsupport {

void TestServices::attach(platform::Engine& engine) {
  platform::Services& s = engine.services();
  // Only lent: the unique_ptr keeps ownership of the store.
  s.profile = profileStore.get();
  s.clock = &clock;
  s.random = &random;
  s.adverts = &adverts;
  s.analytics = &analytics;
  s.audio = &audio;
  s.log = &log;
  s.config = &config;
  s.os = &os;
}

}  // namespace testsupport
