// The console: reads one command per line (from a script file or standard
// input) and drives a headless game with it. The grammar of a line is
// ConsoleCommand's; the commands are listed by "help" and in docs/console.md.
// Values that commands read are printed to `out`, one per line; failures go
// to `err` with the line number and the line. The exit status is 0 when
// every command ran and every expect held, 1 otherwise.
// Depends on GameSession and the console's command groups only.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"

namespace app {

struct ConsoleOptions {
  bool stopOnFailure = false;  // stop at the first failure instead of the end
  std::string prompt;          // written before each line is read (a person at a terminal)
  // Input that breaks these is no console script (an endless device, a
  // binary file): the console says so, naming the line, and stops reading.
  size_t maxLineBytes = 64 * 1024;
  size_t maxScriptBytes = size_t{64} << 20;
};

class Console {
 public:
  Console(GameSession& session, std::ostream& out, std::ostream& err, ConsoleOptions options = {});

  // Runs every line of `in` (until "quit", a fatal error, the first
  // failure when asked, or a line or script beyond the caps) and returns
  // the exit status.
  int run(std::istream& in);
  // Runs one line; false when the session has to stop.
  bool runLine(std::string_view line, int lineNumber);

  int failures() const { return failures_; }
  int commandsRun() const { return commandsRun_; }
  int exitStatus() const { return failures_ == 0 && !fatal_ ? 0 : 1; }
  const CommandTable& commands() const { return table_; }

 private:
  CommandResult execute(const ConsoleCommand& cmd);
  CommandResult expect(const ConsoleCommand& cmd);
  CommandResult help(const ConsoleCommand& cmd) const;
  void print(const CommandResult& result);
  void reportFailure(const ConsoleCommand& cmd, const std::string& why);
  void reportTooMuch(int lineNumber, const std::string& what);

  ConsoleContext ctx_;
  std::ostream& out_;
  std::ostream& err_;
  ConsoleOptions options_;
  CommandTable table_;
  int failures_ = 0;
  int commandsRun_ = 0;
  bool fatal_ = false;
  bool quit_ = false;
};

}  // namespace app
