// A stored scene object (bullet, ragdoll, effect, a character) that is copied
// into a scene at a position and rotation. Templates are files under
// scenes/templates/, read and checked the first time a scene names them.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class Engine;

class Template {
 public:
  Template(std::string name, std::string source, nlohmann::json root);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;
  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }  // file, for messages
  const nlohmann::json& root() const { return *root_; }

 private:
  std::string name_;
  std::string source_;
  // By pointer, so the many headers that reach Template (through Engine.h)
  // need no JSON library.
  std::unique_ptr<const nlohmann::json> root_;
};

class TemplateLibrary {
 public:
  TemplateLibrary(Engine& engine, std::string folder) : engine_(engine), folder_(std::move(folder)) {}
  // nullptr when there is no such template; throws LoadError when its file is broken.
  const Template* find(std::string_view name);
  // Adds a template from memory (tests, generated content).
  const Template* add(std::string name, nlohmann::json root);

 private:
  const Template* validate(std::unique_ptr<Template> t);
  Engine& engine_;
  std::string folder_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> loaded_;
  std::map<std::string, bool, std::less<>> validating_;

 public:
  // True while the named template is being checked: placing it now would
  // place it inside itself.
  bool isBeingChecked(std::string_view name) const {
    const auto it = validating_.find(name);
    return it != validating_.end() && it->second;
  }
};

}  // namespace platform
