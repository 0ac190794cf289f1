// Parses the command line and runs the chosen subcommand.
#pragma once

namespace app {
int runCommandLine(int argc, char** argv);
}
