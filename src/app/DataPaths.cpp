/*
 * Chooses where files live by trying candidates in a fixed order and returning the first that is
 * set, so the order of the early returns is the precedence. The overloads without an environment
 * argument supply the process's own variables, and the others take the lookup as a parameter.
 * Settings follow the profile rules: a chosen profile draws the settings to its own folder, and
 * otherwise they get a separate one.
 */
#include "app/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace app {
namespace {

// A variable set to an empty string counts as unset, so the next candidate is tried.
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

const char* systemEnvironment(const char* name) { return std::getenv(name); }

// On failure the result is empty; scenesFolder then skips the build folder test and tries a
// relative share/games/sniper/scenes.
std::string runningExecutable() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

// The game, its tests and benchmarks sit in the build folder or one below.
bool runsFromBuildFolder(const std::filesystem::path& folder) {
  // Compared as text, without following links: for a build folder /b, programs in /b and /b/tests
  // match, those in /b/tests/x do not.
  const std::filesystem::path build = std::filesystem::path(SNIPER_BUILD_DIR).lexically_normal();
  const std::filesystem::path here = folder.lexically_normal();
  return here == build || here.parent_path() == build;
}

}  // namespace

std::string DataPaths::scenesFolder(const std::string& option) {
  return scenesFolder(option, systemEnvironment, runningExecutable());
}

std::string DataPaths::scenesFolder(const std::string& option, const Environment& env, const std::string& executable) {
  if (!option.empty()) return option;
  if (const char* chosen = env("SNIPER_DATA"); isSet(chosen)) return chosen;
  const std::filesystem::path folder = std::filesystem::path(executable).parent_path();
  const std::filesystem::path installed = (folder.parent_path() / "share" / "games" / "sniper" / "scenes").lexically_normal();
  // With an error_code an unreadable path counts as not found instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(installed / "scenes.json", ec)) return installed.string();
  if (!executable.empty() && runsFromBuildFolder(folder)) return SNIPER_DATA_DIR;
  return installed.string();
}

std::string DataPaths::profilePath(const std::string& option) {
  return profilePath(option, [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

std::string DataPaths::profilePath(const std::string& option, const Environment& env) {
  if (!option.empty()) return option;
  if (const char* chosen = env("SNIPER_PROFILE"); isSet(chosen)) return chosen;
  // A relative XDG_DATA_HOME is invalid by the desktop rules and is ignored.
  if (const char* xdg = env("XDG_DATA_HOME"); isSet(xdg) && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "sniper" / "profile.db").string();
  const std::string home = homeFolder(env);
  // A bare name puts the profile in the working directory; dataFolderOf turns it into ".".
  if (home.empty()) return "profile.db";
  return (std::filesystem::path(home) / ".local" / "share" / "sniper" / "profile.db").string();
}

std::string DataPaths::dataFolderOf(const std::string& profilePath) {
  const std::filesystem::path folder = std::filesystem::path(profilePath).parent_path();
  return folder.empty() ? "." : folder.string();
}

namespace {

// Must test the same two sources that profilePath tries first. XDG_DATA_HOME only moves the
// default, so it does not count as choosing.
bool profileChosen(const std::string& option, const DataPaths::Environment& env) {
  return !option.empty() || isSet(env("SNIPER_PROFILE"));
}

}  // namespace

std::string DataPaths::settingsFolder(const std::string& profileOption, const Environment& env) {
  if (profileChosen(profileOption, env)) return dataFolderOf(profilePath(profileOption, env));
  // A relative XDG_CONFIG_HOME is invalid by the desktop rules and is ignored.
  if (const char* xdg = env("XDG_CONFIG_HOME"); isSet(xdg) && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "sniper").string();
  const std::string home = homeFolder(env);
  if (home.empty()) return ".";
  return (std::filesystem::path(home) / ".config" / "sniper").string();
}

std::string DataPaths::formerSettingsFolder(const std::string& profileOption, const Environment& env) {
  if (profileChosen(profileOption, env)) return "";
  return dataFolderOf(profilePath("", env));
}

std::string DataPaths::homeFolder(const Environment& env) {
  if (const char* home = env("HOME"); isSet(home)) return home;
  // No HOME (a service account, a stripped environment): ask the user database.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also returns 0, but leaves found null. pw_dir points into buffer, so
  // it is copied into the returned string before buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && isSet(found->pw_dir))
    return found->pw_dir;
  return "";
}

}  // namespace app
