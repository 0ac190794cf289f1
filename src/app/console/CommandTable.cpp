/*
 * Keeps commands in a vector searched from the front, so the order of adding is the order of the
 * help and the first of two equal names wins. run refuses bad names and word counts before the
 * command's function is reached.
 */
#include "app/console/CommandTable.h"

#include <algorithm>

namespace app {

void CommandTable::add(CommandSpec desc) { descs_.push_back(std::move(desc)); }

// The pointer leads into descs_, so a later add may leave it dangling.
const CommandSpec* CommandTable::find(std::string_view name) const {
  for (const auto& s : descs_)
    if (s.name == name) return &s;
  return nullptr;
}

CommandResult CommandTable::run(ConsoleContext& ctx, const ConsoleCommand& cmd) const {
  const CommandSpec* desc = find(cmd.name());
  if (!desc) return CommandResult::fail("unknown command \"" + cmd.name() + "\"; \"help\" lists the commands");
  // Both bounds are inclusive and leave out the command name; functions index arg() relying on
  // this.
  if (cmd.argCount() < desc->minArgs || cmd.argCount() > desc->maxArgs)
    return CommandResult::fail("expected: " + desc->usage);
  return desc->run(ctx, cmd);
}

std::vector<std::string> CommandTable::helpLines() const {
  size_t width = 0;
  for (const auto& s : descs_) width = std::max(width, s.usage.size());
  std::vector<std::string> lines;
  // Summaries line up two columns past the longest usage: with width 10, a usage of 4 characters
  // gets 8 spaces.
  for (const auto& s : descs_) lines.push_back(s.usage + std::string(width + 2 - s.usage.size(), ' ') + s.summary);
  return lines;
}

}  // namespace app
