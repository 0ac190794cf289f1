// A fingerprint of a simulation's state, for tests that must notice any
// change to what a run does: every object's name, activity and local pose
// (to the bit), every component's enabled flag, the class-level shared fields
// a run changed, and whatever text the caller adds (an event trace). Two runs
// that simulate alike give the same value. Depends on the scene core and the
// type tables only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class Scene;
class SceneObject;

class SceneDigest {
 public:
  void addScene(const Scene& scene);
  // Every class-level shared field's text, by qualified name.
  static std::map<std::string, std::string> sharedFields();
  // The shared fields whose text differs from `before`, so a field added to
  // the game that a run leaves alone does not change the value.
  void addSharedFieldsChangedSince(const std::map<std::string, std::string>& before);
  void addText(std::string_view text);
  // Sixteen hex digits.
  std::string hex() const;

 private:
  void addObject(const SceneObject& o);
  void addBytes(const void* data, size_t size);
  uint64_t hash_ = 14695981039346656037ull;  // 64-bit FNV-1a
};

}  // namespace platform
