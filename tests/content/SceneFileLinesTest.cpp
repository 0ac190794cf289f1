// Scene files stay readable in a diff: no line of any scene or template file is
// longer than 160 characters (scripts/wrap-scene-lines breaks the long ones
// without changing what they hold).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/MenuFixture.h"

namespace {

constexpr size_t kLongestLine = 160;

TEST(SceneFileLines, NoSceneFileHasALineOverTheLimit) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(menutest::sceneDir()))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 20u) << "the scene folder looks empty: " << menutest::sceneDir();
  std::vector<std::string> longLines;
  for (const auto& file : files) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (line.size() > kLongestLine)
        longLines.push_back(file.filename().string() + ":" + std::to_string(number) + " has " +
                            std::to_string(line.size()) + " characters");
  }
  EXPECT_TRUE(longLines.empty()) << longLines.size() << " long lines, the first " << longLines.front()
                                 << " (scripts/wrap-scene-lines breaks them)";
}

}  // namespace
