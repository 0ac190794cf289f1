// Runs a `sniper` command line inside the test process and keeps what it
// printed, for the app tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/reflect/TypeInfo.h"

namespace apptest {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline Outcome runInProcess(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  Outcome o;
  o.status = app::runCommandLine(args, in, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

// One subcommand (`play`, `campaign`) with its arguments, from the game's
// start-up state.
inline Outcome runSubcommand(const std::string& command, const std::vector<std::string>& args) {
  platform::StaticRegistry::instance().resetAll();
  std::vector<std::string> all{command};
  all.insert(all.end(), args.begin(), args.end());
  return runInProcess(all);
}

}  // namespace apptest
