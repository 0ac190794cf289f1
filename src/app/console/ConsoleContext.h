// What the console's commands work on: the running game and its services.
#pragma once

#include "app/GameSession.h"
#include "app/console/ObjectResolver.h"

namespace app {

struct ConsoleContext {
  GameSession& session;

  platform::Engine& engine() { return session.engine(); }
  LocalServices& services() { return session.services(); }
  ObjectResolver resolver() { return ObjectResolver(session.engine().scene()); }
};

}  // namespace app
