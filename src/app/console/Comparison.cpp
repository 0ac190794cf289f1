/*
 * Reduces two texts to a sign, -1, 0 or 1, and reads the operator's answer off that sign. holds
 * needs both sides to be numbers for a numeric comparison, so "10" is greater than "9", but "10"
 * is less than "9a" because then the bytes decide.
 */
#include "app/console/Comparison.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/FieldCodec.h"

namespace app {

namespace {

constexpr double kRelativeTolerance = 1e-6;

int compareNumbers(double a, double b) {
  // The floor of 1.0 makes the tolerance absolute for small values, 1e-6, and relative for large
  // ones: near 1000000 a difference of 0.5 still counts as equal.
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  // Values this close are equal for every operator, so 1 < 1.0000005 does not hold while 1 >=
  // 1.0000005 does.
  if (std::fabs(a - b) <= kRelativeTolerance * scale) return 0;
  return a < b ? -1 : 1;
}

int compareTexts(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::optional<Comparison::Op> Comparison::parseOp(std::string_view word) {
  if (word == "==") return Op::Equal;
  if (word == "!=") return Op::NotEqual;
  if (word == "<") return Op::Less;
  if (word == "<=") return Op::LessEqual;
  if (word == ">") return Op::Greater;
  if (word == ">=") return Op::GreaterEqual;
  return std::nullopt;
}

const char* Comparison::opText(Op op) {
  switch (op) {
    case Op::Equal: return "==";
    case Op::NotEqual: return "!=";
    case Op::Less: return "<";
    case Op::LessEqual: return "<=";
    case Op::Greater: return ">";
    case Op::GreaterEqual: return ">=";
  }
  return "?";
}

std::optional<double> Comparison::asNumber(std::string_view text) {
  double d = 0;
  // NaN has no order, so a text that parses to it counts as no number and is compared as text.
  if (!platform::text::parseFloat(text, d) || std::isnan(d)) return std::nullopt;
  return d;
}

bool Comparison::holds(std::string_view actual, Op op, std::string_view expected) {
  const auto a = asNumber(actual);
  const auto e = asNumber(expected);
  const int c = (a && e) ? compareNumbers(*a, *e) : compareTexts(actual, expected);
  switch (op) {
    case Op::Equal: return c == 0;
    case Op::NotEqual: return c != 0;
    case Op::Less: return c < 0;
    case Op::LessEqual: return c <= 0;
    case Op::Greater: return c > 0;
    case Op::GreaterEqual: return c >= 0;
  }
  return false;
}

}  // namespace app
