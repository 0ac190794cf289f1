// Rows of like objects written once in a scene file. An object with
//   "repeat": {"count": 30, "from": 1, "as": "i", "columns": 5,
//              "step": {"position": [2, 0, 0], "UiRect.position": [0, -90]},
//              "rowStep": {"position": [0, 0, 3]},
//              "each": {"Shape.color": [[1, 0, 0, 1], [0, 0, 1, 1], ...]}}
// stands for `count` copies. Copy k (0-based) gets every text "{i}" replaced
// by its number (from + k; "{i:2}" pads it to two digits, "07"), and every
// stepped value moved by column * step + row * rowStep, where column is
// k % columns and row k / columns (one row when columns is left out).
// The name must hold the number, so every copy has its own path.
// A stepped key is "position", "rotation" or "scale" of the object, or
// "TYPE.field" of a component in its "set" (a "PATH/TYPE" key there too) or
// in its "components"; the value it moves must be written on the object.
// "each" gives a key (the same kinds of key) one value a copy, for rows that
// are evenly spaced but differ irregularly (a street of house colours): copy k
// takes the list's value k in place of the written one, which says where the
// field lives and what kind of value it holds. A key cannot both step and be
// listed in "each".
// Depends on the JSON library only.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class RepeatExpansion {
 public:
  using Fail = std::function<void(const std::string&)>;  // throws
  // The copies of a node that has "repeat"; throws through `fail` on a bad
  // repeat (the message starts with "repeat").
  static std::vector<nlohmann::json> expand(const nlohmann::json& node, const Fail& fail);

 private:
  struct Plan {
    int count = 0;
    int from = 1;
    int columns = 0;
    std::string as = "i";
    const nlohmann::json* step = nullptr;
    const nlohmann::json* rowStep = nullptr;
    const nlohmann::json* each = nullptr;
  };
  static Plan readPlan(const nlohmann::json& repeat, const Fail& fail);
  static void substitute(nlohmann::json& j, const std::string& as, int number);
  static std::string substituteText(const std::string& text, const std::string& as, int number);
  static void checkEach(const Plan& plan, const Fail& fail);
  static void applyEach(nlohmann::json& copy, const nlohmann::json& each, int k, const Fail& fail);
  static void applySteps(nlohmann::json& copy, const nlohmann::json& steps, int times, const Fail& fail);
  static nlohmann::json* steppedValue(nlohmann::json& copy, const std::string& key);
};

}  // namespace platform
