// Scene files beyond sane limits, and the messages that used to miss a place:
// refused before anything is built, naming the file, the object path and the
// field, without a deep stack or a huge heap on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/SceneJson.h"

namespace {

namespace fs = std::filesystem;

// "name": "L0" … nested n deep through "children".
std::string nestedScene(int depth) {
  // The closing brackets are gathered separately and put after the leaf, so n levels give a chain
  // of n + 1 objects.
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    close += "]}";
  }
  return R"({"objects": [)" + open + R"({"name": "Leaf"})" + close + "]}";
}

// The comma goes before every child but the first, which keeps the JSON valid for any n. The
// parent comes on top, so the file holds n + 1 objects.
std::string manyChildren(size_t n) {
  std::string children;
  for (size_t i = 0; i < n; ++i) children += std::string(i ? "," : "") + R"({"name": "c"})";
  return R"({"objects": [{"name": "Crowd", "children": [)" + children + "]}]}";
}

// The crowded object sits under a parent, so the message has to give a full path, /A/Busy, and not
// just a name.
std::string manyComponents(size_t n) {
  std::string components;
  for (size_t i = 0; i < n; ++i) components += std::string(i ? "," : "") + R"({"type": "Recorder"})";
  return R"({"objects": [{"name": "A", "children": [{"name": "Busy", "components": [)" + components + "]}]}]}";
}

// Rows of `rows` copies, each holding a repeat of `cells` copies and `extra`
// plain children.
std::string nestedRepeats(int rows, int cells, int extra = 0) {
  // Each "as" names the counter its own copies put into their names, r for rows and c for cells.
  // In all the file makes rows * (1 + cells + extra) + 2 objects.
  std::string children = R"({"name": "Cell{c}", "repeat": {"count": )" + std::to_string(cells) + R"(, "as": "c"}})";
  for (int i = 0; i < extra; ++i) children += R"(, {"name": "Plain)" + std::to_string(i) + R"("})";
  return R"({"objects": [{"name": "Keep"}, {"name": "Grid", "children": [{"name": "Row{r}", "repeat": {"count": )" +
         std::to_string(rows) + R"(, "as": "r"}, "children": [)" + children + "]}]}]}";
}

// Returns the refusal's text, or an empty string when the scene was accepted. An exception of
// another type is let through and fails the test.
std::string refusal(platform::Engine& engine, const std::string& json) {
  try {
    engine.loadSceneFromJson("big.json", json);
  } catch (const platform::LoadError& e) {
    return e.what();
  }
  return "";
}

TEST(SceneFileLimits, FilesBeyondTheLimitsAreRefusedNamingThePlace) {
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  engine.loadSceneFromJson("good", R"({"objects": [{"name": "Keep"}]})");
  const struct {
    const char* name;
    std::string json;
    std::vector<std::string> mustMention;
  } cases[] = {
      {"nested 5,000 deep", nestedScene(5000), {"big.json: /L0/L1/L2/", "nested more than 128 levels deep"}},
      {"100,001 objects", manyChildren(platform::SceneJson::kMaxObjects + 1), {"big.json", "more than 100000"}},
      {"257 components", manyComponents(257), {"big.json: /A/Busy: components: more than 256"}},
      {"a repeat of 1,000 inside a repeat of 1,000", nestedRepeats(1000, 1000),
       {"big.json: /Grid/Row{r}/Cell{c}: repeat.count: the repeats make more than 100000 objects in all"}},
      {"400 rows of 250", nestedRepeats(400, 250), {"big.json: /Grid/Row{r}/Cell{c}: repeat.count: "}},
      {"1,000 rows of 101 plain children", nestedRepeats(1000, 1, 101), {"big.json: /Grid/Row{r}: repeat.count: "}},
      {"number overflow", "{\"objects\": [\n  {\"name\": \"A\",\n   \"position\": [1E400, 0, 0]}]}",
       {"big.json: bad JSON at line 3, column 17", "1E400"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = refusal(engine, c.json);
    // An empty message means the scene loaded. Stopping here keeps the checks below from searching
    // an empty text.
    ASSERT_NE(message, "") << "accepted";
    for (const auto& part : c.mustMention) EXPECT_NE(message.find(part), std::string::npos) << message;
    // The scene loaded before the loop must survive each refusal, which also makes it the starting
    // point of the next case.
    EXPECT_EQ(engine.scene()->name(), "good");
  }
  // Within the limits, a deep scene and rows of repeats still load.
  engine.loadSceneFromJson("deep", nestedScene(60));
  EXPECT_NE(engine.scene()->find("/L0/L1/L2"), nullptr);
  engine.loadSceneFromJson("grid", nestedRepeats(20, 30, 2));
  // Repeat counters start at 1, so this is the last cell of the last row. The plain children are
  // numbered from 0 by the helper, so Plain1 is the second of two.
  EXPECT_NE(engine.scene()->find("/Grid/Row20/Cell30"), nullptr);
  EXPECT_NE(engine.scene()->find("/Grid/Row20/Plain1"), nullptr);
}

TEST(SceneFileLimits, AFolderOrAnOversizedFileInTheSceneListIsRefusedByName) {
  const fs::path dir = fs::temp_directory_path() / ("sniper-limits-" + std::to_string(::getpid()));
  // A folder whose name looks like a scene file, so its name alone cannot give it away.
  fs::create_directories(dir / "Folder.json");
  {
    // The inner block closes the stream again; the file has to exist before resize_file can
    // stretch it.
    std::ofstream huge(dir / "Huge.json");
  }
  fs::resize_file(dir / "Huge.json", platform::SceneJson::kMaxFileBytes + 1);  // sparse: costs no disk
  platform::Engine engine{dir.string(), platform::SceneList::of({{"Folder", "Folder.json"}, {"Huge", "Huge.json"}})};
  // The limit is 16777216 bytes, and the file is one byte longer.
  const struct {
    int index;
    std::string mustMention;
  } cases[] = {{0, (dir / "Folder.json").string() + ": is a folder, not a scene file"},
               {1, (dir / "Huge.json").string() + ": 16777217 bytes, more than a scene file may hold"}};
  for (const auto& c : cases) {
    try {
      engine.loadSceneNow(c.index);
      // Records the failure without leaving the function, as FAIL would, so the other case and the
      // removal of the folder still run.
      ADD_FAILURE() << "scene " << c.index << " was accepted";
    } catch (const platform::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

// A repeat of a template multiplies the template's objects, which no one
// file's reading sees: the building stops at the same limit.
TEST(SceneFileLimits, RepeatsOfATemplatePastTheObjectLimitAreRefusedWhileBuilding) {
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  engine.loadSceneFromJson("good", R"({"objects": [{"name": "Keep"}]})");
  // On its own the template is well within the limit: 1 root and 1000 children.
  engine.templates().add("Wide", nlohmann::json::parse(R"({"name": "Wide",
    "children": [{"name": "C{i}", "repeat": {"count": 1000}}]})"));
  // 1000 rows of 1001 objects would make 1001000, though the scene file itself mentions only 1000.
  const std::string message =
      refusal(engine, R"({"objects": [{"name": "Row{r}", "repeat": {"count": 1000, "as": "r"}, "template": "Wide"}]})");
  EXPECT_NE(message.find(": more than 100000 objects with the templates placed in it"), std::string::npos) << message;
  EXPECT_EQ(engine.scene()->name(), "good");
  // 50 rows of 1001 objects make 50050, so the same template loads when repeated less often.
  engine.loadSceneFromJson("rows", R"({"objects": [{"name": "Row{r}", "repeat": {"count": 50, "as": "r"}, "template": "Wide"}]})");
  EXPECT_NE(engine.scene()->find("/Row50/C1000"), nullptr);
}

TEST(SceneFileLimits, ATemplateThatPlacesItselfNamesTheObjectThatDoesIt) {
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  try {
    // The loop is found while the template is being added, before any scene places it. It sits two
    // levels down, so looking at direct children alone would miss it.
    engine.templates().add("Loop", nlohmann::json::parse(R"({"name": "Loop",
      "children": [{"name": "Inner", "children": [{"name": "Again", "template": "Loop"}]}]})"));
    FAIL() << "a template placing itself was accepted";
  } catch (const platform::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("/Inner/Again: template: \"Loop\" contains itself"), std::string::npos)
        << e.what();
  }
}

}  // namespace
