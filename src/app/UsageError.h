// The one wording of every command-line mistake, for every subcommand:
//   sniper play: unknown option "--widht"; try "sniper --help"
// It names the command the words were given to, says the cause once, and
// names the help that lists what that command takes. Exit status 2.
// Depends on nothing of the game.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

class UsageError {
 public:
  static constexpr int kStatus = 2;
  // command: "sniper" or "sniper profile get"; help: "sniper profile get --help".
  static int report(std::ostream& err, const std::string& command, const std::string& message, const std::string& help);
};

}  // namespace app
