// The table each component type declares once: its name, how to make one,
// its fields (public and private, so scene files and the console reach them)
// and its button operations. The scene loader, the console and UI buttons go
// through this table only. Reading it needs no JSON library; a table is
// filled with TypeBuilder.h, in the component's .cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"
#include "platform/reflect/FieldCodecFwd.h"

namespace platform {

class Scene;

// Whether the referent is an object, or a component on an object, of the scene.
bool pointsInto(const Referent& referent, const Scene& scene);

class FieldInfo {
 public:
  FieldInfo(std::string name, const char* kind) : name_(std::move(name)), kind_(kind) {}
  virtual ~FieldInfo() = default;
  const std::string& name() const { return name_; }
  const char* kind() const { return kind_; }
  virtual void load(Component& c, const nlohmann::json& j, const LoadContext& ctx) const = 0;
  virtual std::string show(const Component& c) const = 0;
  virtual void parse(Component& c, std::string_view text, const LoadContext& ctx) const = 0;
  virtual Referent referent(const Component& c, int index) const = 0;

 private:
  std::string name_;
  const char* kind_;
};

struct OperationInfo {
  std::string name;
  bool takesArgument = false;
  std::function<void(Component&, std::string_view)> call;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::vector<OperationInfo> operations;
  bool hasUpdate = true;
  bool hasFixedUpdate = true;

  const FieldInfo* field(std::string_view name) const;
  const OperationInfo* operation(std::string_view name) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  void add(std::unique_ptr<TypeInfo> type);
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

// A class-level shared field, registered for the console's "static Class.field".
class StaticField {
 public:
  StaticField(std::string owner, std::string name, const char* kind) : owner_(std::move(owner)), name_(std::move(name)), kind_(kind) {}
  virtual ~StaticField() = default;
  std::string qualifiedName() const { return owner_ + "." + name_; }
  const char* kind() const { return kind_; }
  virtual std::string show() const = 0;
  virtual void parse(std::string_view text, const LoadContext& ctx) const = 0;
  virtual Referent referent() const = 0;
  // A reference field pointing into the scene is set to null.
  virtual void forgetReferenceInto(const Scene& scene) const = 0;

 private:
  std::string owner_, name_;
  const char* kind_;
};

class StaticRegistry {
 public:
  static StaticRegistry& instance();
  void add(std::unique_ptr<StaticField> field);
  const StaticField* find(std::string_view qualifiedName) const;
  // Puts every registered class-level field back to its program-start value.
  void resetAll() const;
  // Nulls every class-level reference to an object or component of the
  // scene, which is about to go, so none is left pointing at freed memory.
  void forgetReferencesInto(const Scene& scene) const;
  void addReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
  const std::vector<std::unique_ptr<StaticField>>& all() const { return fields_; }

 private:
  std::vector<std::unique_ptr<StaticField>> fields_;
  std::vector<std::function<void()>> resets_;
};

}  // namespace platform

