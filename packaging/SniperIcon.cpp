// Writes the game's icon (render::GameIcon) as a PNG or, for a name ending
// in .svg, as scalable vector graphics: run at build time, so the package's
// icons are painted by the game's own code.
//   sniper-icon FILE [SIZE] [--maskable]
// --maskable paints the tile to the edges and the scope within the middle
// 80 %, for launchers that cut icons to their own shape.
// Depends on render::GameIcon only.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "render/ui/GameIcon.h"

namespace {

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int writeSvg(const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out << render::GameIcon::svg();
  if (out.flush()) return 0;
  std::cerr << "sniper-icon: cannot write " << file << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool maskable = argc == 4 && std::string(argv[3]) == "--maskable";
  if (argc < 2 || argc > 4 || (argc == 4 && !maskable)) {
    std::cerr << "usage: sniper-icon FILE [SIZE] [--maskable]\n";
    return 2;
  }
  if (endsWith(argv[1], ".svg")) {
    if (argc != 2) {
      std::cerr << "sniper-icon: an SVG has no SIZE and is never maskable\n";
      return 2;
    }
    return writeSvg(argv[1]);
  }
  const int size = argc >= 3 ? std::atoi(argv[2]) : 256;
  if (size < render::GameIcon::kSmallest || size > render::GameIcon::kLargest) {
    std::cerr << "sniper-icon: SIZE is 16 to 1024\n";
    return 2;
  }
  std::string error;
  if (!render::GameIcon::paint(size, maskable).savePng(argv[1], error)) {
    std::cerr << "sniper-icon: " << error << "\n";
    return 1;
  }
  return 0;
}
