// The console's commands by name: what each one is called, how it is
// written, a line of help, whether it reads a value (and so may follow
// "expect"), and the function that runs it. Knows nothing of the engine
// beyond the context handed to the functions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/ConsoleCommand.h"

namespace app {

struct ConsoleContext;

// What one command did.
struct CommandResult {
  bool ok = true;
  std::string error;                             // why it could not run
  std::optional<std::string> value;              // what a reading command read
  std::optional<std::vector<std::string>> lines;  // printed instead of the value when set
  bool fatal = false;                            // the game cannot go on

  static CommandResult done() { return {}; }
  static CommandResult read(std::string v) {
    CommandResult r;
    r.value = std::move(v);
    return r;
  }
  static CommandResult fail(std::string why) {
    CommandResult r;
    r.ok = false;
    r.error = std::move(why);
    return r;
  }
};

using CommandFunction = std::function<CommandResult(ConsoleContext&, const ConsoleCommand&)>;

struct CommandSpec {
  std::string name;
  std::string usage;    // "press OBJ"
  std::string summary;  // one line of help
  bool reading = false;
  // Accepted numbers of words after the command name.
  size_t minArgs = 0;
  size_t maxArgs = 0;
  CommandFunction run;
};

class CommandTable {
 public:
  void add(CommandSpec desc);
  const CommandSpec* find(std::string_view name) const;
  const std::vector<CommandSpec>& all() const { return descs_; }
  // Runs a command after checking its name and word count.
  CommandResult run(ConsoleContext& ctx, const ConsoleCommand& cmd) const;
  // The help text: one "usage  summary" line per command.
  std::vector<std::string> helpLines() const;

 private:
  std::vector<CommandSpec> descs_;
};

}  // namespace app
