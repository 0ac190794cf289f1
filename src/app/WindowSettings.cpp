/*
 * Reads and writes the window's settings as a small JSON object. Loading starts from the struct's
 * defaults and replaces a value only when its key holds the right type within bounds, so one bad
 * entry costs only itself. Saving checks no bounds.
 */
#include "app/WindowSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/DataPaths.h"

namespace app {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxFrameRate = 1000;

// A whole number within bounds, else the fallback.
int wholeIn(const nlohmann::json& j, const char* key, int low, int high, int fallback) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return fallback;
  // Compared before narrowing: 4294968576 is refused here, where a 32-bit int would wrap it to
  // 1280.
  const auto v = it->get<long long>();
  return v >= low && v <= high ? int(v) : fallback;
}

}  // namespace

std::string WindowSettings::pathFor(const std::string& profilePath) {
  return (std::filesystem::path(DataPaths::dataFolderOf(profilePath)) / "window.json").string();
}

WindowSettings WindowSettings::load(const std::string& path, std::string& notice) {
  WindowSettings s;
  std::ifstream in(path);
  if (!in) return s;
  // With exceptions off, broken text yields a discarded value, which fails the object test below.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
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
  // A failure here is not checked; it surfaces when the temporary file cannot be written.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << j.dump(2) << "\n";
    // Catches a failed open as well as a failed write, before the old file is touched.
    if (!out.flush()) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    // This overwrites ec, so the message must be built first.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace app
