// The sniper command line: picks the subcommand and runs it.
//   sniper [--headless] [--profile PATH] [--data DIR]   start the game
//   sniper console [--script FILE] [--profile PATH] [--data DIR] [--stop-on-failure]
//   sniper profile ...    sniper analytics ...    sniper --version    sniper --help
// Exit status: 0 done, 1 something failed, 2 the command line was wrong.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

int runCommandLine(int argc, char** argv);
// args are the words after the program name; `in` feeds a console without
// a script.
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
