// Clicks when the scope camera (tagged "GPCamera") zooms: one zoom-in click
// in every frame its field of view narrowed, one zoom-out click in every
// frame it widened.
// Depends on the engine core, the Camera view and the AudioSource; knows no
// other game class.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Camera;
class AudioSource;
}  // namespace platform

namespace game {

class ZoomSoundHandler : public platform::Component {
  SNIPER_COMPONENT(ZoomSoundHandler)
 public:
  static constexpr const char* kScopeCameraTag = "GPCamera";

  platform::Camera* zoomCamera = nullptr;
  platform::AudioSource* zoomSound = nullptr;
  platform::AudioClip zoomIn;
  platform::AudioClip zoomOut;

  void start() override;
  void update() override;

 private:
  void click(const platform::AudioClip& clip);

  float currentFov = 0.0f;  // the last field of view seen
};

}  // namespace game
