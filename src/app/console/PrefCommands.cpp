/*
 * Reads and writes single keys of the profile store, converting between the console's text and the
 * store's int, float and text kinds. pref settles the kind first, from the game's known keys, the
 * kind already stored, the one given on the line or a guess from the value, and then passes it to
 * readValue or write. A write commits at once, so a failed save is known before the command
 * answers.
 */
#include "app/console/PrefCommands.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/console/ArgumentText.h"
#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "platform/reflect/FieldCodec.h"
#include "profile/ProfileKeys.h"

namespace app {

namespace {

using platform::ValueKind;

// The kind a key is read or written as: the game's own for a known key, else
// the kind it is stored under.
std::optional<ValueKind> kindOf(const platform::ProfileStore& store, const std::string& key) {
  // The game's kind comes first, even for a key stored under another kind; nullopt means neither
  // side knows the key.
  if (auto known = game::ProfileKeys::kindOf(key)) return known;
  for (const auto& e : store.list())
    if (e.key == key) return e.kind;
  return std::nullopt;
}

std::optional<ValueKind> kindNamed(std::string_view name) {
  if (name == "int") return ValueKind::Int;
  if (name == "float") return ValueKind::Float;
  if (name == "text") return ValueKind::Text;
  return std::nullopt;
}

// A value for a key nobody knows: whole numbers as int, other numbers as
// float, anything else as text.
ValueKind guessKind(const ConsoleToken& value) {
  // Quotes force text, so a quoted 5 stays text while a bare 5 is int and 5.5 is float. The
  // integer test has to come before the number test, which 5 would pass as well.
  if (value.quoted) return ValueKind::Text;
  if (ArgumentText::integer(value.text)) return ValueKind::Int;
  if (ArgumentText::number(value.text)) return ValueKind::Float;
  return ValueKind::Text;
}

std::string readValue(const platform::ProfileStore& store, const std::string& key, ValueKind kind) {
  switch (kind) {
    case ValueKind::Int: return std::to_string(store.getInt(key));
    case ValueKind::Float: return platform::text::formatFloat(store.getFloat(key));
    case ValueKind::Text: return store.getString(key);
  }
  return "";
}

CommandResult write(platform::ProfileStore& store, const std::string& key, const ConsoleToken& value,
                    ValueKind kind) {
  switch (kind) {
    case ValueKind::Int: {
      const auto n = ArgumentText::integer(value.text);
      // The range is tested before the cast: 2147483648 is one past the largest 32-bit int and is
      // refused, with nothing stored.
      if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return CommandResult::fail(ArgumentText::badValue(key, "a whole number (int)", value.text));
      store.setInt(key, static_cast<int>(*n));
      break;
    }
    case ValueKind::Float: {
      const auto d = ArgumentText::number(value.text);
      // 1e39 is a finite double but an infinite float.
      const float f = d ? static_cast<float>(*d) : 0.0f;
      if (!d || !std::isfinite(f))
        return CommandResult::fail(ArgumentText::badValue(key, "a finite number (float)", value.text));
      store.setFloat(key, f);
      break;
    }
    case ValueKind::Text: store.setString(key, value.text); break;
  }
  store.commit();
  if (!store.lastError().empty()) return CommandResult::fail("the profile could not be saved: " + store.lastError());
  return CommandResult::done();
}

CommandResult pref(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  platform::ProfileStore& store = ctx.services().profile();
  const std::string& key = cmd.arg(0).text;
  if (cmd.argCount() == 1) {
    const auto kind = kindOf(store, key);
    // A key of unknown kind reads as an empty line rather than a failure; pref-exists tells it
    // from a key holding empty text.
    return CommandResult::read(kind ? readValue(store, key, *kind) : "");
  }
  const ConsoleToken* value = ArgumentText::assignedValue(cmd, 1);
  if (!value) return CommandResult::fail("expected: pref KEY [= VALUE [int|float|text]]");
  std::optional<ValueKind> kind;
  // Four arguments are the key, "=", the value and the kind. A named kind may not contradict the
  // game's, but it does override the stored one, which is not looked at here.
  if (cmd.argCount() == 4) {
    kind = kindNamed(cmd.arg(3).text);
    if (!kind) return CommandResult::fail(ArgumentText::badValue("the kind", "int, float or text", cmd.arg(3).text));
    const auto known = game::ProfileKeys::kindOf(key);
    if (known && *known != *kind)
      return CommandResult::fail("the game keeps " + key + " as " + platform::kindName(*known) + ", not " +
                                 cmd.arg(3).text);
  } else {
    kind = kindOf(store, key);
    // The last resort, so kind is set on every path that reaches write.
    if (!kind) kind = guessKind(*value);
  }
  return write(store, key, *value, *kind);
}

CommandResult prefExists(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  return CommandResult::read(ctx.services().profile().hasKey(cmd.arg(0).text) ? "true" : "false");
}

}  // namespace

void addPrefCommands(CommandTable& t) {
  t.add({"pref", "pref KEY [= VALUE [int|float|text]]", "read or write a profile key (the game's kind for known keys)",
         true, 1, 4, pref});
  t.add({"pref-exists", "pref-exists KEY", "whether the profile holds the key", true, 1, 1, prefExists});
}

}  // namespace app
