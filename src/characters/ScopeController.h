// Picks the scope look of the mission from the profile's "ingamescope":
// shows that look's scope object and puts its picture on the scope overlay.
// A look outside 0..7 leaves the scene as it is.
// Depends on the engine core, the Image widget and the profile store; knows
// no other game class.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Image;
}

namespace game {

class ScopeController : public platform::Component {
  SNIPER_COMPONENT(ScopeController)
 public:
  static constexpr int kLooks = 8;

  std::vector<platform::SceneObject*> scopes;  // element n for look n
  platform::Image* gpScope = nullptr;          // the scope overlay
  std::vector<std::string> scopeList;          // overlay picture of look n

  void awake() override;
};

}  // namespace game
