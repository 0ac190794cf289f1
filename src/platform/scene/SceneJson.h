// Reading a scene, template or scene-list file into JSON within sane limits,
// before anything is built from it: a file too big, nested too deep, with
// too many objects or components, or whose repeats (a repeat inside a repeat
// multiplies) would make too many objects is refused with a message naming the file
// and, where there is one, the object path and the field; a number too big
// for a double is refused with its line and column. Depends on nlohmann/json
// and LoadError only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class SceneJson {
 public:
  // Far beyond any scene of the game (the largest: about 150 KB, 1,500
  // objects, nesting 16 deep, 5 components on one object).
  static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr int kMaxDepth = 128;  // JSON levels: an object and its children list are two
  static constexpr std::size_t kMaxObjects = 100000;
  static constexpr std::size_t kMaxComponents = 256;

  // The document in file; throws LoadError naming the file.
  static nlohmann::json readFile(const std::string& file);
  // The same for text that came from elsewhere, named by source.
  static nlohmann::json parse(const std::string& text, const std::string& source);

 private:
  static void checkShape(const nlohmann::json& document, const std::string& source);
  static std::string locate(const std::string& text, const std::string& token);
};

}  // namespace platform
