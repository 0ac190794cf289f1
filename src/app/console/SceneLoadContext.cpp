/*
 * Looks names up in whatever scene and template library the engine has at the time of the call; a
 * missing scene or an object marked for destruction gives null.
 */
#include "app/console/SceneLoadContext.h"

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace app {

platform::SceneObject* SceneLoadContext::findObject(std::string_view path) const {
  platform::Scene* scene = engine_.scene();
  platform::SceneObject* o = scene ? scene->find(path) : nullptr;
  return o && !o->destroyRequested() ? o : nullptr;
}

const platform::Template* SceneLoadContext::findTemplate(std::string_view name) const {
  return engine_.templates().find(name);
}

}  // namespace app
