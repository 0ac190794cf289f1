// Console commands that act as the player: press, call, drag, slider,
// scroll, key, pointer.
#pragma once

namespace app {

class CommandTable;

void addInputCommands(CommandTable& table);

}  // namespace app
