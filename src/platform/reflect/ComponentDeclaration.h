// What a component's header needs to declare the component: the Component
// base, its object, and SNIPER_COMPONENT. The field tables themselves (and
// the JSON library their codecs use) are in TypeBuilder.h, which only the
// .cpp files that define a table include.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {
struct TypeInfo;
class Template;  // a field type of many components
}  // namespace platform

// In a component class body: the type table accessor, defined in the class's
// .cpp by SNIPER_DEFINE_TYPE (platform/reflect/TypeBuilder.h).
#define SNIPER_COMPONENT(Class) \
 public:                        \
  static const ::platform::TypeInfo& staticType();
