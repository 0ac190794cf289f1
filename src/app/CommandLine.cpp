#include "app/CommandLine.h"

#include <cstdio>
#include <string>

namespace app {

int runCommandLine(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "--version") {
    std::printf("sniper %s\n", SNIPER_VERSION);
    return 0;
  }
  std::fprintf(stderr, "sniper: unknown command \"%s\"; try sniper --help\n", cmd.c_str());
  return 2;
}

}  // namespace app
