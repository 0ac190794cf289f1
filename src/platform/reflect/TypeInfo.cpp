/*
 * Looks up component types and class-level fields by name, and converts values to and from the
 * text the console shows and reads. Both registries are filled during static initialisation and
 * searched linearly afterwards, so the first entry registered under a name wins. The class-level
 * registry also restores start values and drops references into a scene that is going away. The
 * text helpers report bad input by returning false, except findReferenced, which throws through
 * the LoadContext.
 */
#include "platform/reflect/TypeInfo.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/Scene.h"

namespace platform {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f->name() == n) return f.get();
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  // Built on first use, because types register from the static initialisers of several .cpp files,
  // whose relative order is not fixed.
  static TypeRegistry registry;
  return registry;
}

// The registry stores pointers, so the addresses given out by find() and all() survive growth of
// the vector.
void TypeRegistry::add(std::unique_ptr<TypeInfo> type) { types_.push_back(std::move(type)); }

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

StaticRegistry& StaticRegistry::instance() {
  static StaticRegistry registry;
  return registry;
}

void StaticRegistry::add(std::unique_ptr<StaticField> field) { fields_.push_back(std::move(field)); }

const StaticField* StaticRegistry::find(std::string_view qualifiedName) const {
  for (const auto& f : fields_)
    if (f->qualifiedName() == qualifiedName) return f.get();
  return nullptr;
}

void StaticRegistry::resetAll() const {
  for (const auto& r : resets_) r();
}

void StaticRegistry::forgetReferencesInto(const Scene& scene) const {
  for (const auto& field : fields_) field->forgetReferenceInto(scene);
}

bool pointsInto(const Referent& referent, const Scene& scene) {
  // Reads the scene through the object itself, so this must run while the scene's objects are
  // still alive.
  if (referent.object) return &referent.object->scene() == &scene;
  if (referent.component) return &referent.component->object().scene() == &scene;
  return false;
}

static std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> splitList(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '[' || s.front() == '(')) s = s.substr(1, s.size() - 2);
  std::vector<std::string_view> parts;
  if (trim(s).empty()) return parts;
  int depth = 0;
  size_t begin = 0;
  // For "[(1, 2), (3, 4)]" the outer brackets are already gone. The commas inside parentheses sit
  // at depth 1 and do not split, which leaves "(1, 2)" and "(3, 4)". The extra pass at i ==
  // s.size() closes the last part, which no comma follows.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || (s[i] == ',' && depth == 0)) {
      parts.push_back(trim(s.substr(begin, i - begin)));
      begin = i + 1;
    } else if (s[i] == '(' || s[i] == '[') {
      ++depth;
    } else if (s[i] == ')' || s[i] == ']') {
      --depth;
    }
  }
  return parts;
}

namespace text {

std::string formatFloat(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Shortest form that reads back as the same float.
  char buf[64];
  // For 0.1f, precision 1 already prints "0.1", which converts back to the same float, so the loop
  // stops there.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v)) break;
  }
  return buf;
}

std::string formatVec(const float* v, int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) {
    if (i) s += ", ";
    s += formatFloat(v[i]);
  }
  return s + ")";
}

bool parseBool(std::string_view s, bool& out) {
  s = trim(s);
  if (s == "true" || s == "True" || s == "1") {
    out = true;
    return true;
  }
  if (s == "false" || s == "False" || s == "0") {
    out = false;
    return true;
  }
  return false;
}

bool parseInt(std::string_view s, long long& out) {
  s = trim(s);
  // std::from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be consumed: "12x" returns false, although out then already holds 12.
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool parseFloat(std::string_view s, double& out) {
  s = trim(s);
  if (s.empty()) return false;
  // strtod needs a terminated string, which a view does not promise. It also reads the "NaN" and
  // "Infinity" that formatFloat writes.
  std::string copy(s);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
}

bool parseVec(std::string_view s, float* out, int n) {
  std::vector<std::string_view> parts = splitList(s);
  // Checked before anything is written, so a wrong count leaves out untouched.
  if (static_cast<int>(parts.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    double d;
    if (!parseFloat(parts[static_cast<size_t>(i)], d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

std::string objectPath(const SceneObject* o) { return o ? o->path() : "null"; }

SceneObject* findReferenced(std::string_view path, const LoadContext& ctx) {
  SceneObject* o = ctx.findObject(path);
  // fail() throws, so callers never receive null.
  if (!o) ctx.fail("no object at " + std::string(path));
  return o;
}

Component* componentOf(SceneObject* o, bool (*isType)(const Component*)) {
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (isType(c.get())) return c.get();
  return nullptr;
}

}  // namespace text
}  // namespace platform
