// The screens move between scenes by name: with scenes.json reordered (the
// main menu stays first, the build's start; every other scene swaps places)
// the chapter still plays through the board, the hand-over, the loading
// screen, the mission and "next", and the regions through the barracks, the
// train yard's hand-over and the level scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AppTestFolder.h"
#include "app/CampaignCommand.h"
#include "app/GameSession.h"
#include "app/RegionCampaign.h"
#include "platform/reflect/TypeInfo.h"
#include "profile/SceneNames.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenes = fs::path(SNIPER_TEST_FIXTURES).parent_path().parent_path() / "scenes";

// The game's scene folder with the list's entries after the first reversed.
void reorderedCopy(const fs::path& into) {
  for (const auto& entry : fs::directory_iterator(kScenes))
    if (entry.path().filename() != "scenes.json") fs::create_symlink(entry.path(), into / entry.path().filename());
  nlohmann::json list = nlohmann::json::parse(apptest::readFile((kScenes / "scenes.json").string()));
  auto& scenes = list["scenes"];
  ASSERT_GE(scenes.size(), 9u);
  ASSERT_EQ(scenes[0]["name"], game::SceneNames::kMainMenu);
  std::reverse(scenes.begin() + 1, scenes.end());
  testsupport::writeFile((into / "scenes.json").string(), list.dump(2));
}

class SceneOrder : public testing::Test {
 public:
  void SetUp() override {
    platform::StaticRegistry::instance().resetAll();
    reorderedCopy(folder.path);
    app::SessionOptions so;
    so.dataDir = folder.path.string();
    so.loadFirstScene = false;
    session = std::make_unique<app::GameSession>(so);
    ASSERT_NE(session->engine().sceneList().indexOf(game::SceneNames::kMission), 2) << "the list was not reordered";
  }
  apptest::TestFolder folder;
  std::unique_ptr<app::GameSession> session;
};

TEST_F(SceneOrder, TheChapterPlaysThroughTheRealScreens) {
  std::ostringstream log;
  const app::CampaignResult r = app::CampaignCommand::play(*session, 1, 3, &log);
  EXPECT_TRUE(r.ran) << r.stuck << "\n" << log.str();
  EXPECT_EQ(r.missionsWon, 3) << log.str();
}

TEST_F(SceneOrder, TheRegionsPlayThroughTheBarracks) {
  std::ostringstream log;
  const app::RegionCampaignResult r = app::RegionCampaign::play(*session, 1, &log);
  EXPECT_TRUE(r.ran) << r.stuck << "\n" << log.str();
  EXPECT_EQ(r.levelsWon, 34) << log.str();
}

}  // namespace
