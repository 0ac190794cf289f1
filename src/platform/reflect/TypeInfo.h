// The table each component type declares once: its name, how to make one,
// its fields (public and private, so scene files and the console reach them)
// and its button operations. The scene loader, the console and UI buttons go
// through this table only.
//
//   static const bool registered = platform::registerType<General>("General", [](auto& t) {
//     t.field("levels", &General::levels);
//     t.operation("RestartFunction", &General::RestartFunction);
//   });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/FieldCodec.h"
#include "platform/scene/SceneObject.h"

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

template <class C, class M>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, M C::*member) : FieldInfo(std::move(name), FieldCodec<M>::kind), member_(member) {}
  void load(Component& c, const nlohmann::json& j, const LoadContext& ctx) const override {
    FieldCodec<M>::load(static_cast<C&>(c).*member_, j, ctx);
  }
  std::string show(const Component& c) const override { return FieldCodec<M>::show(static_cast<const C&>(c).*member_); }
  void parse(Component& c, std::string_view text, const LoadContext& ctx) const override {
    FieldCodec<M>::parse(static_cast<C&>(c).*member_, text, ctx);
  }
  Referent referent(const Component& c, int index) const override {
    return FieldCodec<M>::referent(static_cast<const C&>(c).*member_, index);
  }

 private:
  M C::*member_;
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

template <class V>
class VariableStaticField final : public StaticField {
 public:
  VariableStaticField(std::string owner, std::string name, V* var)
      : StaticField(std::move(owner), std::move(name), FieldCodec<V>::kind), var_(var) {}
  std::string show() const override { return FieldCodec<V>::show(*var_); }
  void parse(std::string_view text, const LoadContext& ctx) const override { FieldCodec<V>::parse(*var_, text, ctx); }
  Referent referent() const override { return FieldCodec<V>::referent(*var_, 0); }
  void forgetReferenceInto(const Scene& scene) const override {
    if (pointsInto(referent(), scene)) *var_ = V{};
  }

 private:
  V* var_;
};

// Registers a class-level field with its program-start value (the value it
// holds when this runs, at static initialisation).
template <class V>
bool registerStatic(const char* owner, const char* name, V* var) {
  StaticRegistry::instance().add(std::make_unique<VariableStaticField<V>>(owner, name, var));
  StaticRegistry::instance().addReset([var, initial = *var] { *var = initial; });
  return true;
}

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : type_(t) {}
  template <class M>
  TypeBuilder& field(const char* name, M C::*member) {
    type_.fields.push_back(std::make_unique<MemberField<C, M>>(name, member));
    return *this;
  }
  // Fields of a base class, declared once there, repeated for this type.
  template <class Base, class M>
  TypeBuilder& baseField(const char* name, M Base::*member) {
    return field(name, static_cast<M C::*>(member));
  }
  TypeBuilder& operation(const char* name, void (C::*fn)()) {
    type_.operations.push_back({name, false, [fn](Component& c, std::string_view) { (static_cast<C&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& operation(const char* name, void (C::*fn)(int)) {
    type_.operations.push_back({name, true, [fn](Component& c, std::string_view arg) {
                                  long long n = 0;
                                  text::parseInt(arg, n);
                                  (static_cast<C&>(c).*fn)(static_cast<int>(n));
                                }});
    return *this;
  }
  TypeBuilder& operation(const char* name, void (C::*fn)(float)) {
    type_.operations.push_back({name, true, [fn](Component& c, std::string_view arg) {
                                  double d = 0;
                                  text::parseFloat(arg, d);
                                  (static_cast<C&>(c).*fn)(static_cast<float>(d));
                                }});
    return *this;
  }
  TypeBuilder& operation(const char* name, void (C::*fn)(const std::string&)) {
    type_.operations.push_back(
        {name, true, [fn](Component& c, std::string_view arg) { (static_cast<C&>(c).*fn)(std::string(arg)); }});
    return *this;
  }

 private:
  TypeInfo& type_;
};

namespace detail {
template <class C>
constexpr bool overridesUpdate() {
  return !std::is_same_v<decltype(&C::update), void (Component::*)()>;
}
template <class C>
constexpr bool overridesFixedUpdate() {
  return !std::is_same_v<decltype(&C::fixedUpdate), void (Component::*)()>;
}
}  // namespace detail

// Declares a component type. C must define `static const TypeInfo& staticType();`
// through SNIPER_COMPONENT (below) and be default-constructible.
template <class C, class Declare>
const TypeInfo* registerType(const char* name, Declare declare) {
  auto t = std::make_unique<TypeInfo>();
  t->name = name;
  t->create = [] { return std::unique_ptr<Component>(new C()); };
  t->hasUpdate = detail::overridesUpdate<C>();
  t->hasFixedUpdate = detail::overridesFixedUpdate<C>();
  TypeBuilder<C> b(*t);
  declare(b);
  const TypeInfo* raw = t.get();
  TypeRegistry::instance().add(std::move(t));
  return raw;
}

// --- codec parts that need the complete scene types ---

template <class T>
std::string FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>>::show(T* const& v) {
  return v ? text::objectPath(&v->object()) : "null";
}
template <class T>
Referent FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>>::referent(T* const& v, int) {
  return v ? Referent{&v->object(), v} : Referent{};
}

std::vector<std::string_view> splitList(std::string_view s);

template <class T>
void FieldCodec<std::vector<T>>::parse(std::vector<T>& v, std::string_view s, const LoadContext& c) {
  std::vector<std::string_view> parts = splitList(s);
  std::vector<T> out(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) FieldCodec<T>::parse(out[i], parts[i], c);
  v = std::move(out);
}

}  // namespace platform

// In a component class body: the type table accessor. In its .cpp:
//   SNIPER_DEFINE_TYPE(General, "General", [](auto& t) { ... })
#define SNIPER_COMPONENT(Class) \
 public:                        \
  static const ::platform::TypeInfo& staticType();

#define SNIPER_DEFINE_TYPE(Class, Name, ...)                                            \
  const ::platform::TypeInfo& Class::staticType() {                                     \
    static const ::platform::TypeInfo* const type = ::platform::registerType<Class>(Name, __VA_ARGS__); \
    return *type;                                                                       \
  }                                                                                     \
  namespace {                                                                           \
  [[maybe_unused]] const bool Class##_registered_ = (Class::staticType(), true);        \
  }
