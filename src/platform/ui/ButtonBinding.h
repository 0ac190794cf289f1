// One entry of a widget's event list: "call operation X of component type T
// on object O, with this argument". Scene files write it as
//   {"target": "/Menu/Controller", "type": "General", "operation": "StartMissionButton", "argument": "3"}
// where "type" may be left out (the first component on the target that has
// the operation) and "argument" is optional text. It is checked when the
// scene loads: a missing object, type or operation is a LoadError naming it.
// The console form is "/Menu/Controller:General.StartMissionButton(3)".
// Depends on the scene core and the type tables only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldCodecFwd.h"
#include "platform/scene/SceneObject.h"

namespace platform {

struct ButtonBinding {
  SceneObject* target = nullptr;
  std::string type;  // filled in at load when the file leaves it out
  std::string operation;
  std::string argument;
  bool hasArgument = false;

  // Calls the operation with the binding's own argument, or with
  // `fallback` when the binding has none (a slider passes its value).
  // False when the target has left `scene` or no longer has the operation.
  bool invoke(const Scene& scene, std::string_view fallback = {}) const;

  // Finds the component and checks the operation; throws LoadError.
  void resolve(const LoadContext& ctx);

  std::string describe() const;
};

// Calls every binding of a list in order. The list is copied first, so an
// operation that edits the list (or the widget) does not upset the walk.
int invokeAll(const Scene& scene, std::vector<ButtonBinding> bindings, std::string_view fallback = {});

template <>
struct FieldCodec<ButtonBinding> {
  static constexpr const char* kind = "binding";
  static void load(ButtonBinding& v, const nlohmann::json& j, const LoadContext& c);
  static std::string show(const ButtonBinding& v) { return v.describe(); }
  static void parse(ButtonBinding& v, std::string_view s, const LoadContext& c);
  static Referent referent(const ButtonBinding& v, int) { return {v.target, nullptr}; }
};

}  // namespace platform
