// Marks that the shapes on this object and under it never move, so the
// renderer may merge them into a few large meshes drawn in a few calls (a
// district's buildings, a vantage's perch). A shape that does move under it
// is still drawn where it is, only merged anew at a cost. Depends on the
// scene core only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class StaticGeometry : public Component {
  SNIPER_COMPONENT(StaticGeometry)
};

}  // namespace platform
