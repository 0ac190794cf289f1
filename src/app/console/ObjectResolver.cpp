/*
 * Turns object words into a scene object and, where the words name one, a component. resolve picks
 * the route by the first character: a slash leads to a path lookup, an @ to a search by type, and
 * an @ with a dot to that same search followed by one field of the component it found. Success is
 * judged by the error text alone, so test ok() before using the pointers, which the result does
 * not own. fieldOf and componentWithOperation take such a result and choose the component that has
 * the wanted field or operation.
 */
#include "app/console/ObjectResolver.h"

#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace app {

namespace {

// Longest list of names put into an error message. With 12 children all are named; with 15 the
// first 12 are, then one ", ...".
constexpr size_t kNamesInHint = 12;

// The message must not be empty: ok() looks at nothing but the error text, so an empty one would
// pass as success with a null object.
Resolved failure(std::string message) {
  Resolved r;
  r.error = std::move(message);
  return r;
}

// "field[3]" -> field, 3; "field" -> field, -1. False when the brackets are bad.
bool splitIndex(std::string_view words, std::string_view& field, int& index) {
  index = -1;
  field = words;
  const size_t open = words.find('[');
  // No opening bracket is fine for a plain field, but a stray "]" as in "field3]" is refused here.
  // The call to back() below needs no check for empty text because a "[" was found.
  if (open == std::string_view::npos) return words.find(']') == std::string_view::npos;
  if (words.back() != ']') return false;
  long long n = -1;
  // For "field[3]" open is 5 and the size is 8, so the digits start at 6 and run for 8 - 5 - 2 = 1
  // character. A negative number is refused because -1 already means that no index was given.
  if (!platform::text::parseInt(words.substr(open + 1, words.size() - open - 2), n) || n < 0) return false;
  field = words.substr(0, open);
  index = static_cast<int>(n);
  return true;
}

// A null parent stands for the scene root, so the names then come from the root objects.
std::string childNames(const platform::SceneObject* parent, const platform::Scene& scene) {
  std::string names;
  size_t shown = 0;
  auto add = [&](const platform::SceneObject& o) {
    // True just once, on the 13th name, because shown has not yet been raised when it is compared.
    // Later names return on the next line and add nothing.
    if (shown++ == kNamesInHint) names += ", ...";
    if (shown > kNamesInHint) return;
    if (!names.empty()) names += ", ";
    names += o.name();
  };
  if (parent) {
    for (size_t i = 0; i < parent->childCount(); ++i) add(*parent->child(i));
  } else {
    for (const auto& r : scene.roots()) add(*r);
  }
  return names.empty() ? "nothing" : names;
}

// Whether o is still one of the scene's objects. Reference fields are not
// cleared when what they point at is destroyed, so a referent is checked by
// address before anything reads it.
bool holdsObject(const platform::SceneObject& root, const platform::SceneObject* o) {
  // Tested before the address, so everything below an object that is being destroyed counts as
  // gone too, even if it carries no mark of its own.
  if (root.destroyRequested()) return false;
  // o is compared as an address and not read, since it may point at memory that is already freed.
  if (&root == o) return true;
  for (size_t i = 0; i < root.childCount(); ++i)
    if (holdsObject(*root.child(i), o)) return true;
  return false;
}

bool sceneHolds(const platform::Scene& scene, const platform::SceneObject* o) {
  for (const auto& r : scene.roots())
    if (holdsObject(*r, o)) return true;
  return false;
}

// The caller must have found o in the scene first, because its component list is read here. c
// itself is read only after its address matches a component the object still owns.
bool objectHolds(const platform::SceneObject& o, const platform::Component* c) {
  for (const auto& mine : o.components())
    if (mine.get() == c) return !c->destroyRequested();
  return false;
}

}  // namespace

Resolved ObjectResolver::resolve(std::string_view words) const {
  // The private methods use scene_ without a check of their own and rely on this one.
  if (!scene_) return failure("no scene is loaded");
  if (words.empty()) return failure("expected an object: /Path/From/Root, @Type or @Type.field");
  if (words.front() == '@') {
    std::string_view rest = words.substr(1);
    // The first dot ends the type name, and all that follows is the field with its optional index.
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return resolveType(rest);
    std::string_view field;
    int index = -1;
    // An empty field is tested separately because splitIndex accepts both "@Type." and
    // "@Type.[3]", which leave no field name.
    if (!splitIndex(rest.substr(dot + 1), field, index) || field.empty())
      return failure("cannot read \"" + std::string(words) + "\"; expected @Type.field or @Type.field[N]");
    return resolveReference(rest.substr(0, dot), field, index);
  }
  if (words.front() != '/')
    return failure("\"" + std::string(words) + "\" is not an object; write a path from the root (/" +
                   std::string(words) + "), @Type or @Type.field");
  return resolvePath(words);
}

Resolved ObjectResolver::resolvePath(std::string_view path) const {
  platform::SceneObject* o = scene_->find(path);
  if (!o || o->destroyRequested()) return failure(missingPathMessage(path));
  Resolved r;
  r.object = o;
  return r;
}

// Walks down from the root one name at a time and stops at the first that is not found. For
// /Canvas/Menu/Puase, where Menu exists, the message says that /Canvas/Menu holds its children's
// names.
std::string ObjectResolver::missingPathMessage(std::string_view path) const {
  // Name the deepest part of the path that exists and what it holds, so a
  // typo is easy to see.
  std::string_view rest = path;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  const platform::SceneObject* parent = nullptr;
  std::string found;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string next = found + "/" + std::string(rest.substr(0, slash));
    const platform::SceneObject* o = scene_->find(next);
    if (!o) break;
    parent = o;
    found = next;
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  const std::string where = parent ? found : std::string("the scene root");
  return "no object at " + std::string(path) + " (" + where + " holds " + childNames(parent, *scene_) + ")";
}

Resolved ObjectResolver::resolveType(std::string_view typeName) const {
  const platform::TypeInfo* type = platform::TypeRegistry::instance().find(typeName);
  if (!type) return failure("no component type named \"" + std::string(typeName) + "\"");
  platform::Component* first = nullptr;
  for (platform::Component* c : scene_->componentsOfType<platform::Component>(true)) {
    // Type tables are compared by address, so the match is exact: a component that reports another
    // type, even a derived one, is passed over.
    if (&c->type() != type || c->destroyRequested()) continue;
    if (c->isActiveAndEnabled()) {
      first = c;
      break;
    }
    // An inactive component is kept as a fallback while the search goes on. With inactive A before
    // active B the answer is B; with A alone it is A.
    if (!first) first = c;
  }
  if (!first) return failure("no " + std::string(typeName) + " in scene " + scene_->name());
  Resolved r;
  r.object = &first->object();
  r.component = first;
  return r;
}

Resolved ObjectResolver::resolveReference(std::string_view typeName, std::string_view fieldName, int index) const {
  Resolved owner = resolveType(typeName);
  if (!owner.ok()) return owner;
  const platform::FieldInfo* field = owner.component->type().field(fieldName);
  const std::string words = "@" + std::string(typeName) + "." + std::string(fieldName);
  if (!field) return failure(std::string(typeName) + " has no field \"" + std::string(fieldName) + "\"");
  // The list test makes an index compulsory for lists and an error for single fields, so an
  // element is not picked silently.
  const bool isList = std::string_view(field->kind()) == "list";
  if (index >= 0 && !isList) return failure(words + " is a single " + field->kind() + ", not a list");
  if (index < 0 && isList) return failure(words + " is a list; name an element, " + words + "[0]");
  // A single field is asked for element 0.
  const platform::Referent ref = field->referent(*owner.component, index < 0 ? 0 : index);
  if (!ref.object) {
    if (index >= 0) return failure(words + "[" + std::to_string(index) + "] is null or past the end of the list");
    return failure(words + " refers to nothing (" + field->show(*owner.component) + ")");
  }
  // The order matters: objectHolds reads the object's components, so the object must first be
  // known to be in the scene.
  if (!sceneHolds(*scene_, ref.object) || (ref.component && !objectHolds(*ref.object, ref.component)))
    return failure(words + (index >= 0 ? "[" + std::to_string(index) + "]" : "") +
                   " refers to something that was destroyed");
  Resolved r;
  r.object = ref.object;
  r.component = ref.component;
  return r;
}

ResolvedField ObjectResolver::fieldOf(const Resolved& target, std::string_view field) {
  ResolvedField out;
  if (!target.ok()) {
    out.error = target.error;
    return out;
  }
  // A named component is the only one searched; others on the same object are not tried. When the
  // field is missing, component is set although field is null, so check ok() first.
  if (target.component) {
    out.component = target.component;
    out.field = target.component->type().field(field);
    if (!out.field) out.error = target.component->type().name + " has no field \"" + std::string(field) + "\"";
    return out;
  }
  // When several components have a field of this name, the first in the object's order wins.
  for (const auto& c : target.object->components()) {
    if (c->destroyRequested()) continue;
    if (const platform::FieldInfo* f = c->type().field(field)) {
      out.component = c.get();
      out.field = f;
      return out;
    }
  }
  out.error = "no component on " + target.object->path() + " has a field \"" + std::string(field) +
              "\" (it holds " + componentNames(*target.object) + ")";
  return out;
}

// Null covers both a failed target and an operation that was not found, with no message. A caller
// that needs to tell them apart must look at the target's error.
platform::Component* ObjectResolver::componentWithOperation(const Resolved& target, std::string_view operation) {
  if (!target.ok()) return nullptr;
  if (target.component) return target.component->type().operation(operation) ? target.component : nullptr;
  for (const auto& c : target.object->components())
    if (!c->destroyRequested() && c->type().operation(operation)) return c.get();
  return nullptr;
}

std::string ObjectResolver::componentNames(const platform::SceneObject& object) {
  std::string names;
  for (const auto& c : object.components()) {
    if (!names.empty()) names += ", ";
    names += c->type().name;
  }
  return names.empty() ? "no components" : names;
}

}  // namespace app
