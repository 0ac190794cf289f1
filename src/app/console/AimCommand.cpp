/*
 * Adds the aim command, which looks up the named object, picks the wanted part and leaves the
 * turning to the rig code, passing back its error if that fails.
 */
#include "app/console/AimCommand.h"

#include "app/autoplay/RigAim.h"
#include "app/console/ArgumentText.h"
#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "platform/Engine.h"
#include "platform/scene/SceneObject.h"

namespace app {

namespace {

CommandResult aimAt(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  aim::Part part = aim::Part::Any;
  // The part word is checked before the object is looked up, so a misspelt one fails without
  // touching the rig. With no word, a body is tried, then a head, then the object's own collider.
  if (cmd.argCount() == 2) {
    const std::string& word = cmd.arg(1).text;
    if (word == "head") part = aim::Part::Head;
    else if (word == "body") part = aim::Part::Body;
    else return CommandResult::fail(ArgumentText::badValue("PART", "head or body", word));
  }
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const aim::RigTurn turn = aim::turnRigOnto(*ctx.engine().scene(), *r.object, part);
  if (!turn.ok) return CommandResult::fail(turn.error);
  return CommandResult::done();
}

}  // namespace

void addAimCommand(CommandTable& t) {
  t.add({"aim", "aim OBJ [head|body]",
         "turn the rifle rig so the line of fire runs through OBJ's body (or head) collider", false, 1, 2, aimAt});
}

}  // namespace app
