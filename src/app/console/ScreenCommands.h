// Console commands that say where things are on the player's screen, so a
// person or a test driving a real pointer knows where to put it:
// screen-rect (a widget of a screen canvas) and screen-point (a 3D object
// seen through the main camera), in screen pixels from the upper left of
// the screen the game last laid out for.
#pragma once

namespace app {

class CommandTable;

void addScreenCommands(CommandTable& table);

}  // namespace app
