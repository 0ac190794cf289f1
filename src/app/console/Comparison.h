// The test of an expect line: actual OP expected, where OP is one of
// == != < <= > >=. When both sides read as numbers they are compared as
// numbers (equal when they differ by less than float rounding, so a float
// field shown as "0.1" equals 0.1); otherwise as texts, byte by byte.
// Knows nothing of the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

class Comparison {
 public:
  enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

  static std::optional<Op> parseOp(std::string_view word);
  static const char* opText(Op op);
  static bool holds(std::string_view actual, Op op, std::string_view expected);
  // Both sides numbers: the numeric reading of a text, if it has one.
  static std::optional<double> asNumber(std::string_view text);
};

}  // namespace app
