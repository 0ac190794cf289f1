// How one C++ field type is read from a scene file, shown as text and set
// from text. Specialise FieldCodec for a new value type next to that type
// (its header needs only FieldCodecFwd.h).
//
// Text forms: true/false, decimal integers, shortest floats ("0.5", "3"),
// "(x, y, z)" vectors, object paths ("/Canvas/Pause") or "null" for references,
// "[a, b]" for lists.
//
// Reading JSON is done in FieldCodec.cpp (the fieldjson helpers below), so the
// files that fill a type table need no JSON library.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/reflect/FieldCodecFwd.h"

namespace platform {

namespace text {
std::string formatFloat(double v);
std::string formatVec(const float* v, int n);
// The parse functions return false for text they refuse. They take no context, so the codecs below
// add the message that quotes the text.
bool parseBool(std::string_view s, bool& out);
bool parseInt(std::string_view s, long long& out);
bool parseFloat(std::string_view s, double& out);
bool parseVec(std::string_view s, float* out, int n);
std::string objectPath(const SceneObject* o);
SceneObject* findReferenced(std::string_view path, const LoadContext& ctx);
// Takes the type test as a plain function pointer, so this one function serves each component
// type. The caller must handle a null result.
Component* componentOf(SceneObject* o, bool (*isType)(const Component*));
}  // namespace text

// A scene file's value, read or refused with the codecs' messages.
namespace fieldjson {
void load(bool& v, const nlohmann::json& j, const LoadContext& c);
// Returns the widest type instead of filling a field, so the integer and enum codecs can share it
// and cast to their own type.
long long integer(const nlohmann::json& j, const LoadContext& c);  // "expected an integer"
void load(float& v, const nlohmann::json& j, const LoadContext& c);  // "expected a number"
void load(double& v, const nlohmann::json& j, const LoadContext& c);
void load(std::string& v, const nlohmann::json& j, const LoadContext& c);
void loadFloats(float* v, int n, const nlohmann::json& j, const LoadContext& c);  // "expected a list of n numbers"
// A reference's text: false for null; refused with "expected <what>" when not a text.
bool reference(std::string& out, const nlohmann::json& j, const LoadContext& c, const char* what);
std::size_t listSize(const nlohmann::json& j, const LoadContext& c);  // "expected a list"
const nlohmann::json& listItem(const nlohmann::json& j, std::size_t i);
}  // namespace fieldjson

// Shows the members the codecs share: kind names the value type, load reads JSON, show and parse
// convert to and from text, and referent tells what a field points at. A bool points at nothing,
// so its Referent is empty.
template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "bool";
  static void load(bool& v, const nlohmann::json& j, const LoadContext& c) { fieldjson::load(v, j, c); }
  static std::string show(const bool& v) { return v ? "true" : "false"; }
  static void parse(bool& v, std::string_view s, const LoadContext& c) {
    if (!text::parseBool(s, v)) c.fail("expected true or false, got \"" + std::string(s) + "\"");
  }
  static Referent referent(const bool&, int) { return {}; }
};

// Covers the integer types of all widths with one codec. bool counts as integral in C++ too, so
// the condition leaves it to its own codec above, which writes true and false.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kind = "integer";
  static void load(T& v, const nlohmann::json& j, const LoadContext& c) { v = static_cast<T>(fieldjson::integer(j, c)); }
  // std::to_string promotes small types to int, so a uint8_t holding 65 shows as "65" and not as
  // the letter A.
  static std::string show(const T& v) { return std::to_string(v); }
  static void parse(T& v, std::string_view s, const LoadContext& c) {
    // n has no value until parseInt succeeds, so the cast below depends on fail leaving the
    // function.
    long long n;
    if (!text::parseInt(s, n)) c.fail("expected an integer, got \"" + std::string(s) + "\"");
    v = static_cast<T>(n);
  }
  static Referent referent(const T&, int) { return {}; }
};

// Enums travel as their numbers, not their names: QueryTriggers::Collide is read and shown as 1.
// Renumbering an enum therefore changes the meaning of values already written in scene files.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr const char* kind = "integer";
  static void load(T& v, const nlohmann::json& j, const LoadContext& c) {
    v = static_cast<T>(static_cast<int>(fieldjson::integer(j, c)));
  }
  static std::string show(const T& v) { return std::to_string(static_cast<int>(v)); }
  static void parse(T& v, std::string_view s, const LoadContext& c) {
    long long n;
    if (!text::parseInt(s, n)) c.fail("expected an integer, got \"" + std::string(s) + "\"");
    v = static_cast<T>(n);
  }
  static Referent referent(const T&, int) { return {}; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kind = "number";
  static void load(T& v, const nlohmann::json& j, const LoadContext& c) { fieldjson::load(v, j, c); }
  static std::string show(const T& v) { return text::formatFloat(static_cast<double>(v)); }
  static void parse(T& v, std::string_view s, const LoadContext& c) {
    double d;
    if (!text::parseFloat(s, d)) c.fail("expected a number, got \"" + std::string(s) + "\"");
    // Infinity or NaN in a field reaches the profile through the game's own
    // writes (a slider's value is stored as the sensitivity).
    if (!std::isfinite(static_cast<T>(d))) c.fail("expected a finite number, got \"" + std::string(s) + "\"");
    v = static_cast<T>(d);
  }
  static Referent referent(const T&, int) { return {}; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "text";
  static void load(std::string& v, const nlohmann::json& j, const LoadContext& c) { fieldjson::load(v, j, c); }
  static std::string show(const std::string& v) { return v; }
  // Any text is accepted as it stands, so this cannot fail and the context is not used. The word
  // null gets no special treatment here, unlike in the reference codecs.
  static void parse(std::string& v, std::string_view s, const LoadContext&) { v = std::string(s); }
  static Referent referent(const std::string&, int) { return {}; }
};

// Common part of the vector codecs. It passes the address of the first component with the count N,
// relying on glm keeping the components next to each other as N floats. The specialisations below
// add only their kind.
template <int N>
struct VecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static void load(V& v, const nlohmann::json& j, const LoadContext& c) { fieldjson::loadFloats(&v[0], N, j, c); }
  static std::string show(const V& v) { return text::formatVec(&v[0], N); }
  static void parse(V& v, std::string_view s, const LoadContext& c) {
    if (!text::parseVec(s, &v[0], N)) c.fail("expected (" + std::to_string(N) + " numbers), got \"" + std::string(s) + "\"");
  }
  static Referent referent(const V&, int) { return {}; }
};
template <>
struct FieldCodec<Vec2> : VecCodec<2> {
  static constexpr const char* kind = "vector2";
};
template <>
struct FieldCodec<Vec3> : VecCodec<3> {
  static constexpr const char* kind = "vector3";
};
template <>
struct FieldCodec<Vec4> : VecCodec<4> {
  static constexpr const char* kind = "vector4";
};

// A scene object reference, written as its path.
template <>
struct FieldCodec<SceneObject*> {
  static constexpr const char* kind = "object";
  static void load(SceneObject*& v, const nlohmann::json& j, const LoadContext& c) {
    std::string path;
    // A JSON null clears the reference without a lookup; text is resolved as a path, and other
    // JSON types are refused.
    v = fieldjson::reference(path, j, c, "an object path") ? text::findReferenced(path, c) : nullptr;
  }
  static std::string show(SceneObject* const& v) { return text::objectPath(v); }
  static void parse(SceneObject*& v, std::string_view s, const LoadContext& c) {
    // The word null is tested before the lookup, so it is never taken for a path.
    v = s == "null" ? nullptr : text::findReferenced(s, c);
  }
  static Referent referent(SceneObject* const& v, int) { return {v, nullptr}; }
};

// A component reference, written as the path of the object that holds it; the
// first component of the field's type on that object is taken.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component";
  // dynamic_cast also accepts derived classes, so a Collider* field can take a SphereCollider. It
  // gives false for a null component.
  static bool isType(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
  static T* resolve(std::string_view path, const LoadContext& c) {
    SceneObject* o = text::findReferenced(path, c);
    Component* comp = text::componentOf(o, &isType);
    if (!comp) c.fail("object " + std::string(path) + " has no component of the field's type");
    // The cast is unchecked and relies on componentOf returning only a component that isType
    // accepted.
    return static_cast<T*>(comp);
  }
  static void load(T*& v, const nlohmann::json& j, const LoadContext& c) {
    std::string path;
    v = fieldjson::reference(path, j, c, "an object path") ? resolve(path, c) : nullptr;
  }
  static std::string show(T* const& v);
  static void parse(T*& v, std::string_view s, const LoadContext& c) { v = s == "null" ? nullptr : resolve(s, c); }
  static Referent referent(T* const& v, int);
};

template <>
struct FieldCodec<const Template*> {
  static constexpr const char* kind = "template";
  static void load(const Template*& v, const nlohmann::json& j, const LoadContext& c) {
    std::string name;
    // JSON null returns here, before the lookup, so that an absent template is not reported as an
    // unknown name.
    if (!fieldjson::reference(name, j, c, "a template name")) {
      v = nullptr;
      return;
    }
    v = c.findTemplate(name);
    if (!v) c.fail("no template named \"" + name + "\"");
  }
  static std::string show(const Template* const& v);
  static void parse(const Template*& v, std::string_view s, const LoadContext& c) {
    v = s == "null" ? nullptr : c.findTemplate(s);
    // v is null both for the word null and for an unknown name, so s is tested again to refuse
    // only the second.
    if (s != "null" && !v) c.fail("no template named \"" + std::string(s) + "\"");
  }
  static Referent referent(const Template* const&, int) { return {}; }
};

// Handles lists by passing each element to the codec of T, so a list works for element types that
// have a codec, including other lists.
template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kind = "list";
  static void load(std::vector<T>& v, const nlohmann::json& j, const LoadContext& c) {
    const size_t n = fieldjson::listSize(j, c);
    // Clearing before the resize gives each element a fresh default value; resize alone would keep
    // the old elements.
    v.clear();
    v.resize(n);
    for (size_t i = 0; i < n; ++i) {
      try {
        FieldCodec<T>::load(v[i], fieldjson::listItem(j, i), c);
      } catch (const LoadError& e) {
        // Puts the element's index in front of its message, so a bad third entry is reported with
        // "[2]: ". For nested lists each level adds its own index, outermost first.
        c.fail("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static std::string show(const std::vector<T>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) {
      // The separator goes before each element but the first: 1 and 2 give "[1, 2]", and an empty
      // list gives "[]".
      if (i) s += ", ";
      s += FieldCodec<T>::show(v[i]);
    }
    return s + "]";
  }
  static void parse(std::vector<T>& v, std::string_view s, const LoadContext& c);
  static Referent referent(const std::vector<T>& v, int index) {
    // An index outside the list gives an empty Referent, so a caller may count upwards without
    // knowing the size. The index is compared as signed first, because a negative one would turn
    // into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= v.size()) return {};
    // The index is used up in choosing the element, so the element's codec gets 0; the
    // single-value codecs shown above ignore it.
    return FieldCodec<T>::referent(v[static_cast<size_t>(index)], 0);
  }
};

}  // namespace platform
