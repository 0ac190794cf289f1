// Console commands that read and write fields: get, set, static, text,
// fill, interactable.
#pragma once

namespace app {

class CommandTable;

void addFieldCommands(CommandTable& table);

}  // namespace app
