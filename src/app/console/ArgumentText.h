// Reading the console's number, flag and assignment words, with the
// messages a failed read gives. Knows nothing of the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/console/ConsoleCommand.h"

namespace app {

class ArgumentText {
 public:
  static std::optional<long long> integer(std::string_view text);
  static std::optional<double> number(std::string_view text);  // finite only
  static std::optional<bool> flag(std::string_view text);      // true / false

  // "expected a whole number for N, got \"x\"".
  static std::string badValue(std::string_view what, std::string_view expected, std::string_view got);

  // Whether the words from `at` are "= VALUE": the value's word, or null.
  static const ConsoleToken* assignedValue(const ConsoleCommand& cmd, size_t at);
};

}  // namespace app
