/*
 * Turns the scenes.json of a data folder into an ordered list of names and files, in which an
 * entry's position in the array is the scene's index. Entries are checked one by one and handed
 * over together at the end, so a single bad entry refuses the whole list. Lookups then go from
 * name to index and from index to entry.
 */
#include "platform/scene/SceneList.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene/SceneJson.h"
#include "platform/reflect/LoadContext.h"

namespace platform {

SceneList SceneList::read(const std::string& dataDir) {
  const std::string file = dataDir + "/scenes.json";
  std::ifstream in(file);
  if (!in) throw LoadError(file + ": cannot open the scene list");
  nlohmann::json j = SceneJson::readFile(file);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    throw LoadError(file + ": expected {\"scenes\": [...]}");
  std::vector<SceneEntry> entries;
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& e = j["scenes"][i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string())
      throw LoadError(file + ": scenes[" + std::to_string(i) + "]: expected {\"name\", \"file\"}");
    const std::string f = e["file"].get<std::string>();
    // Two dots in a row are refused even inside a name such as a..b.json, and so is a leading
    // slash.
    if (f.find("..") != std::string::npos || (!f.empty() && f.front() == '/'))
      throw LoadError(file + ": scenes[" + std::to_string(i) + "].file: must stay inside the data folder");
    entries.push_back({e["name"].get<std::string>(), f});
  }
  return of(std::move(entries));
}

SceneList SceneList::of(std::vector<SceneEntry> entries) {
  SceneList l;
  l.entries_ = std::move(entries);
  return l;
}

// With a repeated name the lowest index wins.
int SceneList::indexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

const SceneEntry* SceneList::at(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

}  // namespace platform
