// Looks up objects and components of the running scene for a test. A lookup
// that finds nothing throws ProbeFailure naming the path and what is there
// instead; gtest reports it as the test's failure, where a null pointer would
// have crashed the whole program.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace testsupport {

class ProbeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneProbe {
 public:
  explicit SceneProbe(const platform::Engine& engine) : engine_(engine) {}

  platform::Scene& scene() const;
  platform::SceneObject& obj(const std::string& path) const;
  // The first component of type T on the object at path.
  template <class T>
  T& comp(const std::string& path) const {
    T* c = obj(path).getComponent<T>();
    if (!c) throw ProbeFailure("no " + typeName<T>() + " on " + path);
    return *c;
  }

 private:
  template <class T>
  static std::string typeName() {
    if constexpr (requires { T::staticType(); }) return T::staticType().name;
    return "such component";
  }
  const platform::Engine& engine_;
};

}  // namespace testsupport
