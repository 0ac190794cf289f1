/*
 * Folds scene names, object trees and changed shared fields into one running hash, which hex()
 * gives as text. Every addition ends in addBytes, so the order of calls and of objects affects the
 * result.
 */
#include "platform/scene/SceneDigest.h"

#include <cstdio>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace platform {

void SceneDigest::addScene(const Scene& scene) {
  addText(scene.name());
  for (const auto& root : scene.roots()) addObject(*root);
}

void SceneDigest::addObject(const SceneObject& o) {
  addText(o.name());
  const bool flags[] = {o.activeSelf(), o.destroyRequested()};
  addBytes(flags, sizeof flags);
  const Transform& t = o.transform();
  const Vec3& p = t.localPosition();
  const Quat& r = t.localRotation();
  const Vec3& s = t.localScale();
  // A plain array of floats has no padding, so only the values themselves are hashed. They count
  // by their bytes: 0.0 and -0.0 are different.
  const float pose[] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
  addBytes(pose, sizeof pose);
  for (const auto& c : o.components()) {
    addText(c->type().name);
    const bool enabled = c->enabled();
    addBytes(&enabled, sizeof enabled);
  }
  for (size_t i = 0; i < o.childCount(); ++i) addObject(*o.child(i));
}

std::map<std::string, std::string> SceneDigest::sharedFields() {
  std::map<std::string, std::string> values;
  for (const auto& field : StaticRegistry::instance().all()) values[field->qualifiedName()] = field->show();
  return values;
}

// Adds the fields that are new or show another value than in before. The map is sorted, so they go
// in by name, whatever order they were registered in.
void SceneDigest::addSharedFieldsChangedSince(const std::map<std::string, std::string>& before) {
  for (const auto& [name, value] : sharedFields()) {
    const auto was = before.find(name);
    if (was != before.end() && was->second == value) continue;
    addText(name);
    addText(value);
  }
}

void SceneDigest::addText(std::string_view text) {
  addBytes(text.data(), text.size());
  const char end = 0;  // so "ab"+"c" and "a"+"bc" differ
  addBytes(&end, 1);
}

void SceneDigest::addBytes(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 1099511628211ull;
  }
}

std::string SceneDigest::hex() const {
  // Sixteen digits and the closing zero: a hash of 255 gives "00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace platform
