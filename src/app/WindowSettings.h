// What a desktop player's window looked like last time, kept in
// window.json in the settings folder (SettingsFolder): its size, whether it
// was fullscreen, and the frame rate the player asked for (0: the game's own
// 40). The game's rules never read it. Depends on PlainFile, the standard
// library and nlohmann::json.
#pragma once

#include <cstddef>
#include <string>

namespace app {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  int frameRate = 0;

  // The largest window.json read; anything larger is no settings file.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  // The window.json of the game started with this --profile option
  // (empty: none), moved from where earlier games kept it the first time;
  // `notice` says when it moved.
  static std::string pathFor(const std::string& profileOption, std::string& notice);
  // A missing file gives the defaults; a broken one too, with `notice`
  // saying so (the file is left for the player to mend). Something that is
  // not a plain file of a sane size (a folder, a pipe, a device, a huge
  // file) is never read: it is moved aside, and `notice` says where.
  static WindowSettings load(const std::string& path, std::string& notice);
  // Writes through a temporary file, so a crash never leaves half a file;
  // false with the reason.
  bool save(const std::string& path, std::string& error) const;
};

}  // namespace app
