/*
 * Climbs two parents from the target of /proc/self/exe: /opt/g/bin/app gives
 * /opt/g/share/sniper/fonts plus the file name.
 */
#include "render/text/BundledFonts.h"

#include <filesystem>

namespace render {

std::string BundledFonts::path(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  return (exe.parent_path().parent_path() / "share" / "sniper" / "fonts" / file).lexically_normal().string();
}

}  // namespace render
