// The console's `aim OBJ [head|body]`: turns the mission's rifle rig so the
// line of fire runs through the object's collider, whatever vantage the rig
// stands at.
#pragma once

namespace app {

class CommandTable;

void addAimCommand(CommandTable& table);

}  // namespace app
