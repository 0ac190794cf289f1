/*
 * Finds the path of a settings file and, on the way, moves it from its former folder to the
 * current one. The caller gets a path in either case: the new one normally, the former one when
 * the move fails. A notice is written only when a move was tried.
 */
#include "app/SettingsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/store/PlainFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A settings file is small; the same cap as the readers use.
constexpr size_t kMaxSettingsBytes = 1 << 20;

// Across file systems a rename fails: copy through a temporary file, then
// remove the old one.
bool copyThenRemove(const fs::path& from, const fs::path& to, std::string& why) {
  const platform::PlainFile::Result old = platform::PlainFile::read(from.string(), kMaxSettingsBytes);
  if (old.status != platform::PlainFile::Status::Read) {
    why = old.why;
    return false;
  }
  // Written beside the target, so the rename stays within one file system and the target never
  // appears half written.
  const fs::path temporary = to.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << old.text;
    // Flushing brings out write errors such as a full disk before the rename.
    if (!out.flush()) {
      why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, to, ec);
  if (ec) {
    why = ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  fs::remove(from, ec);  // a copy left behind is harmless: the new place wins
  return true;
}

}  // namespace

std::string SettingsFolder::fileFor(const std::string& name, const std::string& profileOption, std::string& notice) {
  return fileFor(name, profileOption, [](const char* variable) { return static_cast<const char*>(std::getenv(variable)); },
                 notice);
}

std::string SettingsFolder::fileFor(const std::string& name, const std::string& profileOption,
                                    const DataPaths::Environment& env, std::string& notice) {
  const fs::path target = fs::path(DataPaths::settingsFolder(profileOption, env)) / name;
  const std::string formerFolder = DataPaths::formerSettingsFolder(profileOption, env);
  if (formerFolder.empty()) return target.string();
  const fs::path former = fs::path(formerFolder) / name;
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling link at the target counts as present
  // and is not replaced.
  if (former == target || fs::exists(fs::symlink_status(target, ec)) || !fs::is_regular_file(former, ec))
    return target.string();

  // An error here is overwritten by the rename's, which fails too if the folder is missing.
  fs::create_directories(target.parent_path(), ec);
  std::string why;
  fs::rename(former, target, ec);
  // Only a cross-device error leads to copying; other errors leave the file where it is.
  const bool moved = !ec || (ec == std::errc::cross_device_link && copyThenRemove(former, target, why));
  if (!moved) {
    notice = name + " stays in " + former.parent_path().string() + " for now: it cannot be moved to " +
             target.parent_path().string() + " (" + (why.empty() ? ec.message() : why) + ")";
    // The file is still in its former place, so that path is the one to use.
    return former.string();
  }
  notice = name + " moved from " + former.parent_path().string() + " to " + target.parent_path().string() +
           ", the folder for settings";
  return target.string();
}

}  // namespace app
