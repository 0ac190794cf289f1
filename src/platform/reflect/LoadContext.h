// What a field needs while it is filled from a scene file or from the
// console: a way to find objects and templates, and where errors are reported.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class SceneObject;
class Template;

// A scene file or a console value that cannot be used. The message names the
// file, the object path and the field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // "/A/B" from the root of the scene (or of the template being built).
  virtual SceneObject* findObject(std::string_view path) const = 0;
  virtual const Template* findTemplate(std::string_view name) const = 0;
  [[noreturn]] void fail(const std::string& what) const { throw LoadError(what); }
};

}  // namespace platform
