// A fingerprint of a simulation's state, for tests that must notice any
// change to what a run does: every object's name, activity and local pose
// (to the bit), every component's enabled flag, the text of every class-level
// shared field, and whatever text the caller adds (an event trace). Two runs
// that simulate alike give the same value. Depends on the scene core and the
// type tables only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Scene;
class SceneObject;

class SceneDigest {
 public:
  void addScene(const Scene& scene);
  void addSharedFields();
  void addText(std::string_view text);
  // Sixteen hex digits.
  std::string hex() const;

 private:
  void addObject(const SceneObject& o);
  void addBytes(const void* data, size_t size);
  uint64_t hash_ = 14695981039346656037ull;  // 64-bit FNV-1a
};

}  // namespace platform
