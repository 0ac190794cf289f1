// Keeps a flat sprite turned like the main camera, so it always faces the viewer.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class BillBoard : public platform::Component {
  SNIPER_COMPONENT(BillBoard)
 public:
  void update() override;
};

}  // namespace game
