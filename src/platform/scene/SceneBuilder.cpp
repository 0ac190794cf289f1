/*
 * Turns the JSON of a scene or template into objects and components in two passes. createNode
 * walks the tree, makes each object with its components and notes their JSON in pending_;
 * fillFields then loads the noted fields, when the objects they may refer to exist. Templates
 * recurse through createTemplateRoot, which gives their entries the instance root as base, and
 * findObject resolves paths against that base. pending_ points into the JSON, so the document, the
 * templates and copies_ must outlive fillFields.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/RepeatExpansion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneJson.h"
#include "platform/scene/Template.h"

namespace platform {

using nlohmann::json;

namespace {
// Eight levels of template within template pass; the ninth fails.
constexpr int kMaxTemplateDepth = 8;
constexpr std::string_view kScenePrefix = "scene:";

// Thrown while a template is checked alone and a field names the scene
// around it: the field is left for the check at placing time.
struct SceneReferenceLater {};

std::string describe(const SceneObject& o) { return o.path(); }

Vec3 readVec3(const json& j, const std::string& key, const std::function<void(const std::string&)>& fail) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    fail(key + ": expected a list of 3 numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
}  // namespace

SceneBuilder::SceneBuilder(Scene& scene, std::string source, Purpose purpose)
    : scene_(scene), templates_(scene.engine().templates()), source_(std::move(source)), purpose_(purpose) {}

void SceneBuilder::failAt(const std::string& where, const std::string& what) const {
  throw LoadError(source_ + ": " + where + ": " + what);
}

void SceneBuilder::buildScene(const json& document) {
  if (!document.is_object()) failAt("/", "a scene file holds one JSON object");
  for (const auto& [key, value] : document.items())
    if (key != "objects" && key != "name") failAt("/", "unknown key \"" + key + "\"");
  if (!document.contains("objects") || !document["objects"].is_array()) failAt("/", "\"objects\" must be a list");
  for (const json* node : expandRows(document["objects"], "/")) createNode(*node, nullptr, nullptr);
  fillFields();
}

SceneObject* SceneBuilder::buildTemplate(const Template& t, SceneObject* parent) {
  source_ = t.source();
  SceneObject* root = createTemplateRoot(t.root(), parent, {});
  fillFields();
  return root;
}

SceneObject* SceneBuilder::createTemplateRoot(const json& node, SceneObject* parent, const std::string& placedName) {
  // The template's own references start from its instance root, which exists
  // only once its node is made: mark what the template adds and rebase it.
  const size_t mark = pending_.size();
  SceneObject* root = createNode(node, parent, nullptr, placedName);
  // Entries of a nested template already have their own root as base. Those still null belong to
  // this template, including what it sets on templates placed in it.
  for (size_t i = mark; i < pending_.size(); ++i)
    if (pending_[i].base == nullptr) pending_[i].base = root;
  return root;
}

// Makes one node and everything below it, in an order that counts: the template's content first,
// then the node's own keys, components and children, and "set" last. Later writes win, so a
// placing can move or retag the template's root, and "set" can reach children made by either. base
// is passed down unchanged, since the node's references belong to the file it is written in.
SceneObject* SceneBuilder::createNode(const json& node, SceneObject* parent, SceneObject* base,
                                      const std::string& placedName) {
  const std::string parentPath = parent ? describe(*parent) : "";
  if (!node.is_object()) failAt(parentPath + "/?", "an object must be a JSON object");
  std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
  if (!placedName.empty()) name = placedName;

  SceneObject* o = nullptr;
  SceneObject* ownBase = base;
  if (node.contains("template")) {
    if (!node["template"].is_string()) failAt(parentPath + "/" + name, "template: expected a template name");
    const std::string tname = node["template"].get<std::string>();
    if (templates_.isBeingChecked(tname))
      failAt(parentPath + "/" + name, "template: \"" + tname + "\" contains itself");
    if (++templateDepth_ > kMaxTemplateDepth) failAt(parentPath + "/" + name, "templates nest too deep");
    const Template* t = templates_.find(tname);
    if (!t) failAt(parentPath + "/" + name, "template: no template named \"" + tname + "\"");
    const std::string saved = source_;
    // Errors inside the template must name its file; the placing's own file is put back afterwards
    // for the rest of the node.
    source_ = t->source();
    o = createTemplateRoot(t->root(), parent, name);
    source_ = saved;
    --templateDepth_;
  } else {
    if (name.empty()) failAt(parentPath + "/?", "name: every object needs a name");
    if (name.find('/') != std::string::npos) failAt(parentPath + "/" + name, "name: may not contain '/'");
    o = scene_.createObject(name, parent);
  }
  const std::string where = describe(*o);
  auto fail = [&](const std::string& what) { failAt(where, what); };
  if (++objectsMade_ > SceneJson::kMaxObjects)
    fail("more than " + std::to_string(SceneJson::kMaxObjects) + " objects with the templates placed in it");
  applyObjectKeys(node, *o, where);
  if (node.contains("components")) {
    if (!node["components"].is_array()) fail("components: expected a list");
    for (const json& desc : node["components"]) createComponent(desc, *o, ownBase);
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) fail("children: expected a list");
    for (const json* child : expandRows(node["children"], where)) createNode(*child, o, ownBase);
  }
  if (node.contains("set")) applyOverrides(node["set"], *o, ownBase);
  return o;
}

void SceneBuilder::createComponent(const json& desc, SceneObject& o, SceneObject* base) {
  const std::string where = describe(o);
  if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
    failAt(where, "a component needs a \"type\"");
  const std::string typeName = desc["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  if (!type) failAt(where, "unknown component type \"" + typeName + "\"");
  Component* c = o.addComponent(*type);
  // source_ and the path are copied now, because both may differ when fillFields reports an error:
  // source_ changes with each template, and "set" can rename objects.
  pending_.push_back({c, &desc, base, source_, where + " (" + typeName + ")"});
}

void SceneBuilder::applyObjectKeys(const json& node, SceneObject& o, const std::string& where) {
  auto fail = [&](const std::string& what) { failAt(where, what); };
  for (const auto& [key, value] : node.items()) {
    if (key == "name" || key == "template" || key == "components" || key == "children" || key == "set") continue;
    if (key == "tag") {
      if (!value.is_string()) fail("tag: expected a text");
      o.setTag(value.get<std::string>());
    } else if (key == "layer") {
      if (!value.is_number_integer()) fail("layer: expected an integer");
      o.setLayer(value.get<int>());
    } else if (key == "active") {
      if (!value.is_boolean()) fail("active: expected true or false");
      // Only the flag is written, so nothing wakes from here; Scene works out what is active when
      // the finished tree comes to life.
      o.activeSelf_ = value.get<bool>();
    } else if (key == "position") {
      o.transform().setLocalPosition(readVec3(value, key, fail));
    } else if (key == "rotation") {
      o.transform().setLocalEulerAngles(readVec3(value, key, fail));
    } else if (key == "scale") {
      o.transform().setLocalScale(readVec3(value, key, fail));
    } else if (key == "repeat") {
      // A template's root and a "set" entry do not pass through expandRows, so a repeat written
      // there ends here.
      fail("repeat: only an object in a list (\"objects\" or \"children\") can repeat");
    } else {
      fail("unknown key \"" + key + "\"");
    }
  }
}

// Gives the nodes of a list in order, with each repeating one replaced by its copies: a plain
// node, one with three copies and another plain node give five pointers. Plain nodes are pointed
// to where they stand, copies where they lie in copies_.
std::vector<const json*> SceneBuilder::expandRows(const json& list, const std::string& where) {
  std::vector<const json*> nodes;
  for (const json& node : list) {
    if (!node.is_object() || !node.contains("repeat")) {
      nodes.push_back(&node);
      continue;
    }
    const std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "?";
    const std::string at = (where == "/" ? "" : where) + "/" + name;
    for (json& copy : RepeatExpansion::expand(node, [&](const std::string& what) { failAt(at, what); })) {
      // A deque keeps its elements in place as it grows at the end, so pointers taken earlier stay
      // valid through further rows and nested calls; a vector would move them.
      copies_.push_back(std::move(copy));
      nodes.push_back(&copies_.back());
    }
  }
  return nodes;
}

// Splits the key at its last slash: "Arm/Hand/Light" gives the type "Light" and the child at
// "Arm/Hand", while a key without a slash means the object itself. An empty path or one that
// starts with a slash is refused, as paths here are relative to the object.
SceneObject* SceneBuilder::overrideTarget(const std::string& key, SceneObject& o, std::string& typeName) const {
  const size_t slash = key.rfind('/');
  typeName = slash == std::string::npos ? key : key.substr(slash + 1);
  if (slash == std::string::npos) return &o;
  const std::string path = key.substr(0, slash);
  SceneObject* target = path.empty() || path.front() == '/' ? nullptr : o.find(path);
  if (!target) failAt(describe(o), "set." + key + ": no object \"" + path + "\" under " + describe(o));
  return target;
}

void SceneBuilder::applyOverrides(const json& set, SceneObject& o, SceneObject* base) {
  const std::string where = describe(o);
  if (!set.is_object()) failAt(where, "set: expected {type: {field: value}}");
  // Objects' own keys last, so a renamed child is still found by the name the
  // template gave it.
  std::vector<std::pair<SceneObject*, const json*>> objectKeys;
  for (const auto& [key, fields] : set.items()) {
    std::string typeName;
    SceneObject* target = overrideTarget(key, o, typeName);
    if (!fields.is_object()) failAt(where, "set." + key + ": expected {field: value}");
    if (typeName == "object") {
      objectKeys.emplace_back(target, &fields);
      continue;
    }
    Component* component = nullptr;
    // With several components of one type, the last one is taken.
    for (const auto& c : target->components())
      if (c->type().name == typeName) component = c.get();
    if (!component) failAt(describe(*target), "set." + key + ": the object has no " + typeName);
    // base is that of the file holding the "set", not of the template the target came from, so
    // "/..." paths in an override start from the root of whoever wrote it.
    pending_.push_back({component, &fields, base, source_, describe(*target) + " (" + typeName + ")"});
  }
  for (const auto& [target, fields] : objectKeys) {
    const std::string at = describe(*target) + " (set)";
    // applyObjectKeys passes over these keys silently, so they have to be refused before it runs.
    for (const auto& [key, value] : fields->items())
      if (key == "components" || key == "children" || key == "set" || key == "template")
        failAt(at, "set: " + key + " cannot be set on a child");
    applyObjectKeys(*fields, *target, at);
    if (fields->contains("name")) {
      const json& name = (*fields)["name"];
      if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().find('/') != std::string::npos)
        failAt(at, "name: expected a name without '/'");
      target->setName(name.get<std::string>());
    }
  }
}

void SceneBuilder::fillFields() {
  // Fields are filled in creation order, so overrides come after the defaults.
  std::vector<PendingFields> work;
  work.swap(pending_);
  for (const PendingFields& p : work) {
    currentBase_ = p.base;
    // The JSON library iterates an object in sorted key order, not as written, so no field may
    // depend on another being loaded first.
    for (const auto& [key, value] : p.json->items()) {
      if (key == "type") continue;
      try {
        fillField(p, key, value);
      } catch (const SceneReferenceLater&) {
        // Only a template's check throws this; its placing fills the field.
      }
    }
  }
  currentBase_ = nullptr;
}

void SceneBuilder::fillField(const PendingFields& p, const std::string& key, const json& value) {
  const std::string& file = p.source;
  const std::string& at = p.where;
  // "enabled" is kept on the component itself, not looked up among its type's fields. It is
  // written directly, without a call to onEnable or onDisable.
  if (key == "enabled") {
    if (!value.is_boolean()) throw LoadError(file + ": " + at + ".enabled: expected true or false");
    p.component->enabled_ = value.get<bool>();
    return;
  }
  const FieldInfo* f = p.component->type().field(key);
  if (!f) throw LoadError(file + ": " + at + "." + key + ": unknown field");
  // The file, object and field are put in front of the loader's own message here.
  // SceneReferenceLater is not a LoadError, so it passes through to fillFields.
  try {
    f->load(*p.component, value, *this);
  } catch (const LoadError& e) {
    throw LoadError(file + ": " + at + "." + key + ": " + e.what());
  }
}

// "scene:/A/B" loses its prefix and is looked up as "/A/B" in the scene. Otherwise the base that
// fillFields sets for each entry decides: with one, "/" is the base itself and "/Muzzle" its
// child; without one, the path goes to the scene as it is.
SceneObject* SceneBuilder::findObject(std::string_view path) const {
  if (path.substr(0, kScenePrefix.size()) == kScenePrefix) {
    if (purpose_ == Purpose::checkTemplate) throw SceneReferenceLater{};
    return scene_.find(path.substr(kScenePrefix.size()));
  }
  if (currentBase_) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path.empty() ? currentBase_ : currentBase_->find(path);
  }
  return scene_.find(path);
}

const Template* SceneBuilder::findTemplate(std::string_view name) const { return templates_.find(name); }

}  // namespace platform
