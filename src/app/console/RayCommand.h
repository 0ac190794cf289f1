// The console's `ray`: what the mission's aiming ray meets now, the way the
// rifle decides what a shot would hit, so a test can tell the crosshair is
// on a target without trusting the rifle's own "in sight" flag (which keeps
// its last target while the ray is on scenery).
#pragma once

namespace app {

class CommandTable;

void addRayCommand(CommandTable& table);

}  // namespace app
