// What the player sees of a profile that cannot be saved: the banner of
// templates/SaveWarning.json over whatever screen is up (a warning with the
// reason while progress is unsaved, then a short "saved" note once it is
// stored again). It is placed into the scene only while it has something to
// show, and again into each scene loaded meanwhile. Without the template (a
// data folder of tests) it shows nothing. Depends on the engine core and the
// 2D layer's widgets only.
#pragma once

#include <string>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

class SaveBanner {
 public:
  static constexpr const char* kTemplate = "SaveWarning";
  // How long the "saved" note stays, in real seconds.
  static constexpr float kSavedNoteSeconds = 3.0f;

  // Once a frame, after the profile's commit: `unsaved` with the reason
  // while changes wait to be stored, an empty reason once they are.
  void show(platform::Engine& engine, bool unsaved, const std::string& reason);
  // The banner's second line: the reason (without the file's name, which
  // the console tells), and that nothing is lost.
  static std::string reasonLine(const std::string& reason);

 private:
  platform::SceneObject* placed(platform::Engine& engine, bool placeIfMissing);

  bool wasUnsaved_ = false;
  bool visible_ = false;  // shown in the scene of the last call
  float noteLeft_ = 0.0f;
  bool broken_ = false;  // the template could not be read: not tried again
};

}  // namespace app
