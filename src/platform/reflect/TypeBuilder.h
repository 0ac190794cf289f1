// Filling a component's type table: the field and operation declarations,
// the codecs behind them (and so the JSON library). Included only by the .cpp
// files that define a table or register a class-level field.
//
//   SNIPER_DEFINE_TYPE(General, "General", [](auto& t) {
//     t.field("levels", &General::levels);
//     t.operation("RestartFunction", &General::RestartFunction);
//   })
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeInfo.h"

namespace platform {

// One named field of component type C, reached through a member pointer, so a single FieldInfo
// serves every instance of the type. The casts from Component to C are static and unchecked: pass
// only a component that really is a C.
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

// A field of a part the component holds by value (a helper with one job of
// the component's), listed under the component so that scene files and the
// console name it as the component's own.
template <class C, class P, class M>
class PartMemberField final : public FieldInfo {
 public:
  PartMemberField(std::string name, P C::*part, M P::*member)
      : FieldInfo(std::move(name), FieldCodec<M>::kind), part_(part), member_(member) {}
  void load(Component& c, const nlohmann::json& j, const LoadContext& ctx) const override {
    FieldCodec<M>::load(of(c), j, ctx);
  }
  std::string show(const Component& c) const override {
    return FieldCodec<M>::show((static_cast<const C&>(c).*part_).*member_);
  }
  void parse(Component& c, std::string_view text, const LoadContext& ctx) const override {
    FieldCodec<M>::parse(of(c), text, ctx);
  }
  Referent referent(const Component& c, int index) const override {
    return FieldCodec<M>::referent((static_cast<const C&>(c).*part_).*member_, index);
  }

 private:
  M& of(Component& c) const { return (static_cast<C&>(c).*part_).*member_; }
  P C::*part_;
  M P::*member_;
};

// Class-level counterpart of MemberField. It holds the address of one variable instead of a member
// pointer, so its calls take no component.
template <class V>
class VariableStaticField final : public StaticField {
 public:
  VariableStaticField(std::string owner, std::string name, V* var)
      : StaticField(std::move(owner), std::move(name), FieldCodec<V>::kind), var_(var) {}
  std::string show() const override { return FieldCodec<V>::show(*var_); }
  void parse(std::string_view text, const LoadContext& ctx) const override { FieldCodec<V>::parse(*var_, text, ctx); }
  Referent referent() const override { return FieldCodec<V>::referent(*var_, 0); }
  void forgetReferenceInto(const Scene& scene) const override {
    // V{} is null for a pointer field. A codec that reports no referent hands pointsInto two null
    // pointers, which gives false and leaves the variable alone.
    if (pointsInto(referent(), scene)) *var_ = V{};
  }

 private:
  // Not owned. The registry keeps this object and has no way to remove it, so the variable needs
  // static storage duration.
  V* var_;
};

// Registers a class-level field with its program-start value (the value it
// holds when this runs, at static initialisation).
template <class V>
bool registerStatic(const char* owner, const char* name, V* var) {
  StaticRegistry::instance().add(std::make_unique<VariableStaticField<V>>(owner, name, var));
  // The lambda owns a copy of the value taken now, so the variable must already be initialised at
  // this point: one that starts at 3 and is later set to 7 goes back to 3 on resetAll().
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
  // A field or operation of a part held by value, under the part's name.
  template <class P, class M>
  TypeBuilder& partField(const char* name, P C::*part, M P::*member) {
    type_.fields.push_back(std::make_unique<PartMemberField<C, P, M>>(name, part, member));
    return *this;
  }
  template <class P>
  TypeBuilder& partOperation(const char* name, P C::*part, void (P::*fn)()) {
    type_.operations.push_back(
        {name, false, [part, fn](Component& c, std::string_view) { ((static_cast<C&>(c).*part).*fn)(); }});
    return *this;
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
  // Without its own update(), C inherits one and &C::update has the type of the class that
  // declares it; the result is false only when that class is Component. An override in a class
  // between the two therefore counts as well.
  return !std::is_same_v<decltype(&C::update), void (Component::*)()>;
}
template <class C>
constexpr bool overridesFixedUpdate() {
  return !std::is_same_v<decltype(&C::fixedUpdate), void (Component::*)()>;
}
}  // namespace detail

// Declares a component type. C must define `static const TypeInfo& staticType();`
// through SNIPER_COMPONENT (ComponentDeclaration.h) and be default-constructible.
template <class C, class Declare>
const TypeInfo* registerType(const char* name, Declare declare) {
  // Runs once per type, because staticType() keeps the result in a function-local static. The
  // table is filled by declare before it is added, so the registry never holds a half-filled one.
  auto t = std::make_unique<TypeInfo>();
  t->name = name;
  t->create = [] { return std::unique_ptr<Component>(new C()); };
  t->hasUpdate = detail::overridesUpdate<C>();
  t->hasFixedUpdate = detail::overridesFixedUpdate<C>();
  TypeBuilder<C> b(*t);
  declare(b);
  // Taken before the move. Moving the unique_ptr leaves the TypeInfo at the same address, so raw
  // stays valid.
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
  // Sets both pointers, the component and the object it sits on, so v must already be attached to
  // an object.
  return v ? Referent{&v->object(), v} : Referent{};
}

// The returned views point into the text behind s, which must outlive them.
std::vector<std::string_view> splitList(std::string_view s);

template <class T>
void FieldCodec<std::vector<T>>::parse(std::vector<T>& v, std::string_view s, const LoadContext& c) {
  std::vector<std::string_view> parts = splitList(s);
  // Elements are parsed into a separate vector, so if the codec throws on the third of five parts,
  // v keeps its old contents. Empty text gives no parts and so empties the list.
  std::vector<T> out(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) FieldCodec<T>::parse(out[i], parts[i], c);
  v = std::move(out);
}

}  // namespace platform

// In the component's .cpp:
//   SNIPER_DEFINE_TYPE(General, "General", [](auto& t) { ... })
#define SNIPER_DEFINE_TYPE(Class, Name, ...)                                            \
  const ::platform::TypeInfo& Class::staticType() {                                     \
    static const ::platform::TypeInfo* const type = ::platform::registerType<Class>(Name, __VA_ARGS__); \
    return *type;                                                                       \
  }                                                                                     \
  namespace {                                                                           \
  [[maybe_unused]] const bool Class##_registered_ = (Class::staticType(), true);        \
  }
