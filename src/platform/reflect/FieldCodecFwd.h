// The field codec declared without the JSON library: enough for a value
// type's header to declare its own FieldCodec specialisation (bodies that
// read JSON go in its .cpp). The generic codecs are in FieldCodec.h.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/reflect/LoadContext.h"

namespace platform {

class Component;
class SceneObject;
class Template;

// What a reference field points at, for the console's "@Type.field".
struct Referent {
  SceneObject* object = nullptr;
  Component* component = nullptr;
};

template <class T, class Enable = void>
struct FieldCodec;

}  // namespace platform
