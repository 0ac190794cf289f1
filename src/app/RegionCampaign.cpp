#include "app/RegionCampaign.h"

#include <functional>
#include <ostream>

#include "app/AutoplayCommand.h"
#include "app/CampaignCommand.h"
#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "app/PlayClock.h"
#include "app/ScreenWalk.h"
#include "app/autoplay/ButtonPresser.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Text.h"
#include "profile/SceneNames.h"
#include "selection/LevelsHandler.h"
#include "selection/RegionLevels.h"

namespace app {

namespace {

// The region map's buttons, by region.
const char* const kRegionButtons[] = {"", "TrainYard", "Ship", "DestroyedCity"};

class RegionWalk : public ScreenWalk {
 public:
  RegionWalk(GameSession& session, RegionCampaignResult& result, std::ostream* log)
      : ScreenWalk(session, result.frames, result.stuck, result.waitedSeconds), result_(result), log_(log) {}

  bool playRegion(int region) {
    const game::Region* r = game::RegionLevels::region(region);
    for (int n = 1; n <= r->levels; ++n) {
      if (!playLevel(region, n)) return false;
      ++result_.levelsWon;
    }
    return true;
  }

 private:
  bool playLevel(int region, int n) {
    const std::string name = std::string(game::RegionLevels::region(region)->id) + " " + std::to_string(n);
    for (int attempt = 1; attempt <= RegionCampaign::kTriesPerLevel; ++attempt) {
      if (!startLevel(region, n, attempt > 1)) return false;
      ++result_.attempts;
      const AutoplayResult r = AutoplayCommand::playLoaded(engine_);
      result_.frames += r.frames;
      if (!r.ran) return stuck("the game stopped: " + engine_.fatalError());
      result_.cash += r.cash;
      result_.gold += r.gold;
      if (log_) *log_ << name << ": " << (r.won ? "won" : "lost") << "\n";
      if (r.won) return leave("NextFunction") && backOnBoard();
    }
    return stuck(name + " lost " + std::to_string(RegionCampaign::kTriesPerLevel) + " times");
  }

  // A retry starts again from the lost level's own restart button; a first
  // try from the board, through the region's hand-over.
  bool startLevel(int region, int n, bool retry) {
    if (retry) return leave("RestartFunction") && waitUntil([&] { return inLevelScene(region); }, 30);
    if (!onBoardOf(region) && !chooseRegion(region)) return false;
    const std::string marker = "Level" + std::to_string(n) + "Func";
    if (!press(marker)) return false;
    // The destroyed city's board sets its start button only as it opens,
    // by the level shown then: open it again on this level.
    if (!pressable("NextButton") && !(chooseRegion(region) && press(marker))) return false;
    if (!waitForEnergy()) return false;
    equipRifleFor(n);
    if (!press("NextButton")) return false;
    if (auto* board = engine_.scene()->firstOfType<game::LevelsHandler>(); board && board->errorPanel &&
                                                                            board->errorPanel->activeSelf())
      return stuck("the board refused level " + std::to_string(n) + ": " +
                   (board->errorText ? board->errorText->text : std::string()));
    if (region == game::RegionLevels::kTrainYard) {
      if (!waitUntil([&] { return inScene(game::SceneNames::kStation); }, 30)) return false;
      frame();
      if (!press("Continue")) return false;
    }
    return waitUntil([&] { return inLevelScene(region); }, 60) || stuck("the level scene never came");
  }

  // Where the board's own choice does not reach (level 5 of each region),
  // the player equips the rifle of the demanded tier in the armory first.
  void equipRifleFor(int n) {
    platform::ProfileStore& profile = *engine_.services().profile;
    const int tier = game::RegionLevels::tierForLevel(n);
    if (tier > 0 && profile.getInt("ingamesniper") != tier) profile.setInt("ingamesniper", tier);
  }

  bool chooseRegion(int region) {
    if (!inScene(game::SceneNames::kBarracks)) engine_.loadSceneNow(game::SceneNames::kBarracks);
    frame();
    if (pressable("BackToMap") && !press("BackToMap")) return false;
    if (!waitUntil([&] { return pressable(kRegionButtons[region]); }, 10)) return false;
    return press(kRegionButtons[region]);
  }

  bool onBoardOf(int region) const {
    return inScene(game::SceneNames::kBarracks) && pressable("NextButton") &&
           engine_.services().profile->getInt("selectedregion") == region;
  }

  // After a level's next or back the barracks opens straight on its board.
  bool backOnBoard() {
    return waitUntil([&] { return inScene(game::SceneNames::kBarracks) && pressable("NextButton"); }, 30);
  }

  bool leave(const std::string& op) {
    return waitUntil([&] { return pressable(op); }, 10) && press(op);
  }

  // The board's energy refills on the game's clock while the player waits.
  bool waitForEnergy() { return ScreenWalk::waitForEnergy(game::LevelsHandler::levelNumber >= 1 ? energyCost() : 1, 40); }

  int energyCost() const {
    auto* board = engine_.scene()->firstOfType<game::LevelsHandler>();
    return board ? board->energyCost() : 1;
  }

  bool inLevelScene(int region) const { return inScene(AutoplayCommand::levelScene(region)); }
  RegionCampaignResult& result_;
  std::ostream* log_;
};

// What every region level asks: the experience level, and a rifle of each
// tier in the armory (the board picks the one the level wants).
void meetTheRequirements(platform::ProfileStore& profile) {
  if (profile.getInt("xplevel") < RegionCampaign::kExperienceLevel)
    profile.setInt("xplevel", RegionCampaign::kExperienceLevel);
  profile.setInt("gun2", 1);
  profile.setInt("gun3", 1);
}

}  // namespace

RegionCampaignResult RegionCampaign::play(GameSession& session, uint32_t seed, std::ostream* log) {
  RegionCampaignResult result;
  session.services().random().seed(seed);
  session.services().clock().set(PlayClock::startFor(session.services().profile()));
  session.services().web().setOverride(false);
  meetTheRequirements(*session.engine().services().profile);
  session.engine().loadSceneNow(game::SceneNames::kBarracks);
  RegionWalk walk(session, result, log);
  for (int region = game::RegionLevels::kTrainYard; region <= game::RegionLevels::kDestroyedCity; ++region)
    if (!walk.playRegion(region)) return result;
  result.ran = true;
  return result;
}

}  // namespace app
