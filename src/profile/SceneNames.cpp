/*
 * Answers scene questions by name from the engine's scene list and current scene.
 */
#include "profile/SceneNames.h"

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace game {

int SceneNames::indexOf(const platform::Engine& engine, std::string_view name) {
  return engine.sceneList().indexOf(name);
}

bool SceneNames::isCurrent(const platform::Engine& engine, std::string_view name) {
  // False while the engine has no scene.
  return engine.scene() && engine.scene()->name() == name;
}

}  // namespace game
