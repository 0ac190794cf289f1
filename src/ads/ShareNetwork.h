// The share button: hands a link to the operating system's share sheet. The
// link is set in the scene or, left empty, is the build's share link (the
// newer edition's store page). No connection check. Depends on the engine
// core and the OS and configuration services only.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class ShareNetwork : public platform::Component {
  SNIPER_COMPONENT(ShareNetwork)
 public:
  std::string link;

  void awake() override;
  void shareText();
};

}  // namespace game
