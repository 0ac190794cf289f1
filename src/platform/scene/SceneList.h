// The build's scenes: index <-> name <-> file, read from scenes/scenes.json:
//   {"scenes": [{"name": "MainMenu", "file": "MainMenu.json"}, ...]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SceneEntry {
  std::string name;
  std::string file;  // relative to the data folder
};

class SceneList {
 public:
  // Throws LoadError when the list is missing or malformed.
  static SceneList read(const std::string& dataDir);
  static SceneList of(std::vector<SceneEntry> entries);

  int indexOf(std::string_view name) const;  // -1 when absent
  const SceneEntry* at(int index) const;
  size_t size() const { return entries_.size(); }
  const std::vector<SceneEntry>& entries() const { return entries_; }

 private:
  std::vector<SceneEntry> entries_;
};

}  // namespace platform
