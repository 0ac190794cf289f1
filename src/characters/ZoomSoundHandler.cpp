/*
 * Compares the camera's field of view with the last one seen and plays a sound on a change.
 */
#include "characters/ZoomSoundHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/view/Camera.h"

namespace game {

SNIPER_DEFINE_TYPE(ZoomSoundHandler, "ZoomSoundHandler", [](auto& t) {
  t.field("zoomCamera", &ZoomSoundHandler::zoomCamera);
  t.field("zoomSound", &ZoomSoundHandler::zoomSound);
  t.field("zoomIn", &ZoomSoundHandler::zoomIn);
  t.field("zoomOut", &ZoomSoundHandler::zoomOut);
  t.field("currentFov", &ZoomSoundHandler::currentFov);
})

// Without a tagged camera the one the scene wired (if any) is listened to.
void ZoomSoundHandler::start() {
  // A tagged object without a Camera leaves the wired camera in place.
  if (platform::SceneObject* tagged = scene().findWithTag(kScopeCameraTag))
    if (auto* camera = tagged->getComponent<platform::Camera>()) zoomCamera = camera;
  // Taking the opening value here keeps the first update from clicking against the initial 0.
  if (zoomCamera) currentFov = zoomCamera->fieldOfView;
}

void ZoomSoundHandler::update() {
  if (!zoomCamera || zoomCamera->destroyRequested()) return;
  const float fov = zoomCamera->fieldOfView;
  if (fov < currentFov) {
    // Storing the new value before the second test makes the two equal, so one frame cannot play
    // both clicks.
    currentFov = fov;
    click(zoomIn);
  }
  if (fov > currentFov) {
    currentFov = fov;
    click(zoomOut);
  }
}

void ZoomSoundHandler::click(const platform::AudioClip& clip) {
  if (zoomSound) zoomSound->playOneShot(clip);
}

}  // namespace game
