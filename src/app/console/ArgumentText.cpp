/*
 * Turns single words into typed values, with an empty optional for a word that does not read; the
 * caller then words the failure through badValue.
 */
#include "app/console/ArgumentText.h"

#include <cmath>

#include "platform/reflect/FieldCodec.h"

namespace app {

std::optional<long long> ArgumentText::integer(std::string_view text) {
  long long n = 0;
  if (!platform::text::parseInt(text, n)) return std::nullopt;
  return n;
}

std::optional<double> ArgumentText::number(std::string_view text) {
  double d = 0;
  // Infinities and NaN are refused even when parseFloat accepts them.
  if (!platform::text::parseFloat(text, d) || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<bool> ArgumentText::flag(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::string ArgumentText::badValue(std::string_view what, std::string_view expected, std::string_view got) {
  return "expected " + std::string(expected) + " for " + std::string(what) + ", got " +
         ConsoleCommand::quoteIfNeeded(got);
}

const ConsoleToken* ArgumentText::assignedValue(const ConsoleCommand& cmd, size_t at) {
  // For "set OBJ Field = VALUE" at is 2, so at least 4 arguments are needed. A quoted "=" does not
  // count, and words after the value are left for the caller to check.
  if (cmd.argCount() < at + 2 || !cmd.arg(at).is("=")) return nullptr;
  return &cmd.arg(at + 1);
}

}  // namespace app
