// The sniper command line: picks the subcommand and runs it.
//   sniper [--headless] [--profile PATH] [--data DIR]   start the game
//   sniper console [--script FILE] [--profile PATH] [--data DIR] [--stop-on-failure]
//   sniper profile ...    sniper analytics ...    sniper --version    sniper --help
// Exit status: 0 done, 1 something failed, 2 the command line was wrong.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

// The options of one subcommand: which take a value and which stand alone.
struct OptionSpec {
  std::set<std::string> valued;
  std::set<std::string> flags;
};

struct Options {
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  bool help = false;

  std::string value(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
  bool has(const std::string& name) const { return values.count(name) || flags.count(name); }
};

// "--name VALUE", "--name=VALUE", a flag, or "--help"/"-h"; anything else
// is reported (app::UsageError) as a mistake in `command` ("sniper console")
// whose options `help` ("sniper console --help") lists, and gives nullopt.
std::optional<Options> parseOptions(const std::vector<std::string>& args, const OptionSpec& desc,
                                    const std::string& command, const std::string& help, std::ostream& err);

int runCommandLine(int argc, char** argv);
// args are the words after the program name; `in` feeds a console without
// a script.
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
