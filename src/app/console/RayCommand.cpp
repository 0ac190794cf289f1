#include "app/console/RayCommand.h"

#include <vector>

#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace app {

namespace {

// Cast afresh from the ray's object: the ray's own last hit may name an
// object destroyed since its physics step.
CommandResult ray(ConsoleContext& ctx, const ConsoleCommand&) {
  platform::Scene* scene = ctx.engine().scene();
  const auto casters = scene ? scene->componentsOfType<game::Raycasting>() : std::vector<game::Raycasting*>{};
  if (casters.empty()) return CommandResult::fail("the scene has no active aiming ray (Raycasting)");
  platform::RaycastHit hit;
  const platform::Transform& t = casters.front()->transform();
  if (!scene->physics().raycast(t.position(), t.forward(), game::Raycasting::kRayLength, hit) || !hit.object)
    return CommandResult::read("nothing");
  return CommandResult::read(hit.object->path() + " " + (hit.object->tag().empty() ? "untagged" : hit.object->tag()));
}

}  // namespace

void addRayCommand(CommandTable& t) {
  t.add(
      {"ray", "ray", "what the aiming ray meets now: the collider's object and its tag, or nothing", true, 0, 0, ray});
}

}  // namespace app
