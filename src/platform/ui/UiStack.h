// Stacks the elements under its object one below another: the first active
// child stays where its own UiRect puts it, every later active child moves
// down by the heights of the active ones before it and `spacing` each, so
// panels shown together (hints, notes) never cover one another. Inactive
// children take no room. The children are meant to have a fixed height
// (both anchors on one point). UiRect applies it when laying out; this
// component only holds the setting. Depends on the scene core only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class UiStack : public Component {
  SNIPER_COMPONENT(UiStack)
 public:
  float spacing = 8.0f;
};

}  // namespace platform
