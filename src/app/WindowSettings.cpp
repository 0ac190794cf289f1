/*
 * Turns window.json into a WindowSettings and back. Loading starts from the defaults and overrides
 * them field by field, so a bad value costs only that field, silently, while a file that cannot be
 * read or parsed costs them all and sets notice. Saving writes a sibling file and renames it over
 * the target, reporting failure through its result and error.
 */
#include "app/WindowSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/SettingsFolder.h"
#include "platform/store/PlainFile.h"

namespace app {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxFrameRate = 1000;

// A whole number within bounds, else the fallback.
int wholeIn(const nlohmann::json& j, const char* key, int low, int high, int fallback) {
  const auto it = j.find(key);
  // 1280.0 counts as floating point, not as an integer, so it gets the fallback too.
  if (it == j.end() || !it->is_number_integer()) return fallback;
  const auto v = it->get<long long>();
  // Out-of-range values are dropped, not clamped: a width of 20000 gives the fallback, not 16384.
  // Comparing as long long keeps the narrowing to values that fit an int.
  return v >= low && v <= high ? int(v) : fallback;
}

}  // namespace

std::string WindowSettings::pathFor(const std::string& profileOption, std::string& notice) {
  return SettingsFolder::fileFor("window.json", profileOption, notice);
}

WindowSettings WindowSettings::load(const std::string& path, std::string& notice) {
  using platform::PlainFile;
  WindowSettings s;
  const PlainFile::Result file = PlainFile::read(path, kMaxFileBytes);
  if (file.status == PlainFile::Status::Missing) return s;
  if (file.status == PlainFile::Status::Unreadable) {
    notice = "the window settings in " + path + " cannot be read (" + file.why +
             "); the window opens as it does the first time";
    return s;
  }
  if (file.status != PlainFile::Status::Read) {
    // Out of the way, so the next save can write a real file there.
    try {
      const std::string aside = PlainFile::setAside(path);
      notice = "the window settings " + path + " " + file.why + ", not a settings file; it was moved to " + aside +
               " and the window opens as it does the first time";
    } catch (const std::exception& e) {
      notice = "the window settings " + path + " " + file.why + ", not a settings file, and " + e.what() +
               "; the window opens as it does the first time";
    }
    return s;
  }
  // With exceptions off, malformed text gives a discarded value, which is no object, so the next
  // check catches syntax errors as well.
  const nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
  if (!j.is_object()) {
    notice = "the window settings in " + path + " are not a JSON object; the window opens as it does the first time";
    return s;
  }
  s.width = wholeIn(j, "width", kMinSide, kMaxSide, s.width);
  s.height = wholeIn(j, "height", kMinSide, kMaxSide, s.height);
  s.frameRate = wholeIn(j, "fps", 0, kMaxFrameRate, s.frameRate);
  if (const auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) s.fullscreen = it->get<bool>();
  return s;
}

bool WindowSettings::save(const std::string& path, std::string& error) const {
  const nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}, {"fps", frameRate}};
  std::error_code ec;
  const std::filesystem::path target(path);
  // A failure here goes unchecked; it surfaces when the temporary file cannot be opened.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".new";
  // Whatever was left there (a pipe would block the write for ever) goes first.
  std::filesystem::remove(temporary, ec);
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << j.dump(2) << "\n";
    // A failed open or write leaves the stream failed, so this one test covers both. The block
    // then closes the file before the rename.
    if (!out.flush()) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace app
