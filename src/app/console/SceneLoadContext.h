// The load context of console values: object paths from the current scene's
// root and templates from the engine's library, as a scene file would see
// them. Depends on the engine core only.
#pragma once

#include "platform/reflect/LoadContext.h"

namespace platform {
class Engine;
}

namespace app {

class SceneLoadContext : public platform::LoadContext {
 public:
  explicit SceneLoadContext(platform::Engine& engine) : engine_(engine) {}
  platform::SceneObject* findObject(std::string_view path) const override;
  const platform::Template* findTemplate(std::string_view name) const override;

 private:
  platform::Engine& engine_;
};

}  // namespace app
