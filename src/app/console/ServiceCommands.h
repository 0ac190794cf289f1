// Console commands about the outside world: log, clock, seed, online,
// advert-ready.
#pragma once

namespace app {

class CommandTable;

void addServiceCommands(CommandTable& table);

}  // namespace app
