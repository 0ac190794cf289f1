#include "app/console/CommandTable.h"

#include <algorithm>

namespace app {

void CommandTable::add(CommandSpec spec) { specs_.push_back(std::move(spec)); }

const CommandSpec* CommandTable::find(std::string_view name) const {
  for (const auto& s : specs_)
    if (s.name == name) return &s;
  return nullptr;
}

CommandResult CommandTable::run(ConsoleContext& ctx, const ConsoleCommand& cmd) const {
  const CommandSpec* spec = find(cmd.name());
  if (!spec) return CommandResult::fail("unknown command \"" + cmd.name() + "\"; \"help\" lists the commands");
  if (cmd.argCount() < spec->minArgs || cmd.argCount() > spec->maxArgs)
    return CommandResult::fail("expected: " + spec->usage);
  return spec->run(ctx, cmd);
}

std::vector<std::string> CommandTable::helpLines() const {
  size_t width = 0;
  for (const auto& s : specs_) width = std::max(width, s.usage.size());
  std::vector<std::string> lines;
  for (const auto& s : specs_) lines.push_back(s.usage + std::string(width + 2 - s.usage.size(), ' ') + s.summary);
  return lines;
}

}  // namespace app
