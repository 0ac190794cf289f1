// Console commands on the profile: pref (read or write a key), pref-exists.
#pragma once

namespace app {

class CommandTable;

void addPrefCommands(CommandTable& table);

}  // namespace app
