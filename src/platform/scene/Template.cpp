/*
 * Finds templates by name, serving repeated requests from memory and keeping a template only after
 * a trial build has succeeded. Templates from files and those added from memory both pass through
 * validate, which builds them into a throwaway scene. The library owns what it stores and hands
 * out plain pointers.
 */
#include "platform/scene/Template.h"

#include <cctype>
#include <fstream>

#include "platform/scene/SceneJson.h"
#include "platform/Engine.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"

namespace platform {

namespace {
bool safeName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  // The cast keeps bytes above 127 from reaching isalnum as negative values, for which its
  // behaviour is undefined.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

Template::Template(std::string name, std::string source, nlohmann::json root)
    : name_(std::move(name)), source_(std::move(source)), root_(std::make_unique<const nlohmann::json>(std::move(root))) {}

Template::~Template() = default;

const Template* TemplateLibrary::find(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
  if (!safeName(name)) return nullptr;  // names never reach outside the folder
  const std::string file = folder_ + "/" + std::string(name) + ".json";
  std::ifstream in(file);
  if (!in) return nullptr;
  nlohmann::json root = SceneJson::readFile(file);
  return validate(std::make_unique<Template>(std::string(name), file, std::move(root)));
}

const Template* TemplateLibrary::add(std::string name, nlohmann::json root) {
  return validate(std::make_unique<Template>(name, "template " + name, std::move(root)));
}

const Template* TemplateLibrary::validate(std::unique_ptr<Template> t) {
  const std::string name = t->name();
  // A template is stored only after its check, so if building A asks find for A again, the lookup
  // misses and the call arrives here with the flag still set.
  if (validating_[name]) throw LoadError(t->source() + ": the template contains itself");
  validating_[name] = true;
  try {
    // Build it once where nothing runs, so a broken template is refused when
    // the scene naming it loads, not when it is first spawned.
    Scene scratch(engine_, "template check", -1);
    scratch.beginBuild();
    SceneBuilder(scratch, t->source(), SceneBuilder::Purpose::checkTemplate).buildTemplate(*t, nullptr);
    scratch.endBuild();
  } catch (...) {
    // Cleared on failure too, or the next attempt would be reported as containing itself.
    validating_[name] = false;
    throw;
  }
  validating_[name] = false;
  const Template* raw = t.get();
  // Adding a name again replaces and frees the earlier template, so pointers to that one end here.
  loaded_[name] = std::move(t);
  return raw;
}

}  // namespace platform

namespace platform {
std::string FieldCodec<const Template*>::show(const Template* const& v) { return v ? v->name() : "null"; }
}  // namespace platform
