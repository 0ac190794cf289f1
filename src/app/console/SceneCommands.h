// Console commands about scenes, frames and objects: load, frames, seconds,
// scene, timescale, count, active, activate, tree, fields.
#pragma once

namespace app {

class CommandTable;

void addSceneCommands(CommandTable& table);

}  // namespace app
