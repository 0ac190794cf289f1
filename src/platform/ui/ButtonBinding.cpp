/*
 * Turns a JSON object or a one-line text into a binding and later calls the operation it names.
 * Both loaders fill a local binding, check it with resolve() and only then assign it, so a failed
 * load leaves the old value alone. invoke() looks the component up again by type name on each
 * call, since the scene may have changed after loading.
 */
#include "platform/ui/ButtonBinding.h"

#include <nlohmann/json.hpp>

#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

Component* findByType(const SceneObject& o, std::string_view type) {
  for (const auto& c : o.components())
    if (!c->destroyRequested() && c->type().name == type) return c.get();
  return nullptr;
}

Component* findByOperation(const SceneObject& o, std::string_view operation) {
  for (const auto& c : o.components())
    if (!c->destroyRequested() && c->type().operation(operation)) return c.get();
  return nullptr;
}

// Compares addresses only and never reads through wanted, which may point to an object that is
// already gone.
bool holds(const SceneObject& root, const SceneObject* wanted) {
  if (&root == wanted) return true;
  for (size_t i = 0; i < root.childCount(); ++i)
    if (holds(*root.child(i), wanted)) return true;
  return false;
}

// A binding may outlive its target (the target destroyed, the widget not):
// only an object still in some scene tree is called. Presses are rare, so
// walking the tree is cheap enough.
bool stillInScene(const SceneObject* target, const Scene& scene) {
  for (const auto& root : scene.roots())
    if (holds(*root, target)) return true;
  return false;
}

std::string textOf(const nlohmann::json& j, const char* key, const LoadContext& c) {
  const nlohmann::json& v = j.at(key);
  if (v.is_string()) return v.get<std::string>();
  // An argument may be written as a bare number or boolean: 5 becomes "5" and true becomes "true".
  // The other keys must hold text.
  if (key == std::string_view("argument") && (v.is_number() || v.is_boolean())) return v.dump();
  c.fail(std::string(key) + ": expected a text");
}

}  // namespace

// The checks rely on fail() not returning: target is used right after its own test. With no type
// given, the first component offering the operation decides it, and its name is stored because
// invoke() searches by type.
void ButtonBinding::resolve(const LoadContext& ctx) {
  if (!target) ctx.fail("no target object");
  if (operation.empty()) ctx.fail("no operation named");
  const std::string where = target->path();
  if (type.empty()) {
    Component* c = findByOperation(*target, operation);
    if (!c) ctx.fail("no component on " + where + " has an operation \"" + operation + "\"");
    type = c->type().name;
    return;
  }
  Component* c = findByType(*target, type);
  if (!c) ctx.fail(where + " has no " + type + " component");
  if (!c->type().operation(operation)) ctx.fail(type + " has no operation \"" + operation + "\"");
}

bool ButtonBinding::invoke(const Scene& scene, std::string_view fallback) const {
  // The tree search must come before findByType(), which reads through target.
  if (!target || !stillInScene(target, scene)) return false;
  Component* c = findByType(*target, type);
  const OperationInfo* op = c ? c->type().operation(operation) : nullptr;
  if (!op) return false;
  op->call(*c, hasArgument ? std::string_view(argument) : fallback);
  return true;
}

std::string ButtonBinding::describe() const {
  std::string s = text::objectPath(target) + ":" + type + "." + operation;
  if (hasArgument) s += "(" + argument + ")";
  return s;
}

// Takes the bindings by value, so an operation that changes the button's list or destroys the
// button does not disturb the loop. A binding that cannot be called is left out of the count and
// the rest still run.
int invokeAll(const Scene& scene, std::vector<ButtonBinding> bindings, std::string_view fallback) {
  int called = 0;
  for (const ButtonBinding& b : bindings) called += b.invoke(scene, fallback) ? 1 : 0;
  return called;
}

void FieldCodec<ButtonBinding>::load(ButtonBinding& v, const nlohmann::json& j, const LoadContext& c) {
  if (!j.is_object()) c.fail("expected {\"target\", \"operation\"}");
  // Refuses unknown keys, so a misspelt "argument" fails the load instead of being silently
  // dropped.
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "type" && key != "operation" && key != "argument")
      c.fail("unknown key \"" + key + "\"");
  if (!j.contains("target")) c.fail("target: missing");
  if (!j.contains("operation")) c.fail("operation: missing");
  ButtonBinding b;
  b.target = text::findReferenced(textOf(j, "target", c), c);
  b.operation = textOf(j, "operation", c);
  if (j.contains("type")) b.type = textOf(j, "type", c);
  if (j.contains("argument")) {
    b.argument = textOf(j, "argument", c);
    b.hasArgument = true;
  }
  b.resolve(c);
  v = std::move(b);
}

void FieldCodec<ButtonBinding>::parse(ButtonBinding& v, std::string_view s, const LoadContext& c) {
  // "/Path/To/Object:Type.Operation(argument)"; the type part may be left out.
  ButtonBinding b;
  // Searches backwards from the first '(' so that a colon inside the argument is not taken for the
  // separator: "/UI/Shop:Store.Buy(a:b)" splits at index 8. Without a '(' the whole text is
  // searched.
  const size_t colon = s.rfind(':', s.find('('));
  if (colon == std::string_view::npos) c.fail("expected /Path:Type.Operation(argument), got \"" + std::string(s) + "\"");
  std::string_view call = s.substr(colon + 1);
  if (const size_t open = call.find('('); open != std::string_view::npos) {
    if (call.back() != ')') c.fail("the argument needs a closing ')'");
    // For "Store.Buy(a:b)" open is 9 and the size 14, giving 3 characters, "a:b". Empty brackets
    // still count as an argument, so invoke() passes empty text rather than the fallback.
    b.argument = std::string(call.substr(open + 1, call.size() - open - 2));
    b.hasArgument = true;
    call = call.substr(0, open);
  }
  // Runs after the argument is cut off, so the dot in "(0.5)" cannot be mistaken for the one
  // between type and operation.
  if (const size_t dot = call.rfind('.'); dot != std::string_view::npos) {
    b.type = std::string(call.substr(0, dot));
    call = call.substr(dot + 1);
  }
  b.operation = std::string(call);
  b.target = text::findReferenced(s.substr(0, colon), c);
  b.resolve(c);
  v = std::move(b);
}

}  // namespace platform
