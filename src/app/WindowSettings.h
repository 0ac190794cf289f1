// What a desktop player's window looked like last time, kept in
// window.json beside the profile: its size, whether it was fullscreen, and
// the frame rate the player asked for (0: the game's own 40). The game's
// rules never read it. Depends on the standard library and nlohmann::json.
#pragma once

#include <string>

namespace app {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  int frameRate = 0;

  // The file beside the given profile path.
  static std::string pathFor(const std::string& profilePath);
  // A missing file gives the defaults; a broken one too, with `notice`
  // saying so (the file is left for the player to mend).
  static WindowSettings load(const std::string& path, std::string& notice);
  // Writes through a temporary file, so a crash never leaves half a file;
  // false with the reason.
  bool save(const std::string& path, std::string& error) const;
};

}  // namespace app
