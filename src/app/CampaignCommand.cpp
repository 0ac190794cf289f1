/*
 * Drives the game through its own buttons to play the chapter missions in order, and reads the
 * command line that asks for it. run checks the options, makes a session without a scene and hands
 * it to play, or to runRegions for the region levels. play loads the main menu and lets a Walk
 * repeat one round per try: reach the mission from the menu, let the auto-player finish it, leave
 * by the end screen's button. The Walk fills in the CampaignResult as it goes, and the text in its
 * stuck field later decides the exit status.
 */
#include "app/CampaignCommand.h"

#include <functional>
#include <iostream>
#include <memory>

#include "app/AutoplayCommand.h"
#include "app/CommandLine.h"
#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "app/PlayClock.h"
#include "app/RegionCampaign.h"
#include "app/ScreenWalk.h"
#include "app/UsageError.h"
#include "app/autoplay/ButtonPresser.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Scrollbar.h"
#include "profile/SceneNames.h"

namespace app {

namespace {

const char* const kHelp =
    "usage: sniper campaign --autoplay [--regions] [--profile PATH] [--data DIR] [--seed N] [--last N]\n"
    "\n"
    "Starts at the main menu and lets the auto-player play the chapter missions 1 to 30 (or to\n"
    "--last N) in order through the game's screens: the welcome gift, the mission board, the\n"
    "mission, the next button. When energy runs out the game's clock is moved on until a unit\n"
    "has refilled. Use a fresh --profile to start from the beginning. The same seed gives the\n"
    "same campaign. Exit status 0 when the campaign ran, whatever it won.\n"
    "\n"
    "Options:\n"
    "  --autoplay      let the auto-player play the campaign\n"
    "  --last N        stop after chapter mission N (default 30)\n"
    "  --regions       play the 34 region levels instead, train yard, ship, destroyed city, from\n"
    "                  the barracks (the profile is given experience level 7 and rifles 2 and 3)\n"
    "  --seed N        the seed of the game's randomness (default 1)\n"
    "  --profile PATH  the profile to play with (default: the player's, as sniper uses)\n"
    "  --data DIR      the folder holding scenes.json and the scene files\n"
    "\n"
    "Examples:\n"
    "  sniper campaign --autoplay --profile /tmp/campaign.db\n"
    "  sniper campaign --autoplay --profile /tmp/campaign.db --last 5 --seed 7\n"
    "  sniper campaign --autoplay --regions --profile /tmp/regions.db\n";


// Its steps return false once the campaign cannot go on, with the reason left by stuck(), and
// callers pass that false straight up. It writes into the caller's CampaignResult, which must
// outlive it.
class Walk : public ScreenWalk {
 public:
  Walk(GameSession& session, CampaignResult& result, std::ostream* log)
      : ScreenWalk(session, result.frames, result.stuck, result.waitedSeconds), result_(result), log_(log) {}

  // From the main menu to the mission scene with mission n chosen.
  bool startMission(int n) {
    if (!waitUntil([&] { return inScene(game::SceneNames::kMainMenu); }, 60)) return stuck("the main menu never came");
    for (int i = 0; i < 3; ++i) frame();  // the menu's start steps run on its first frames
    // The gift is optional: when its button is not up the step is passed over, but a gift button
    // that is up and cannot be pressed ends the walk.
    if (pressable("claimRewardFunction") && !press("claimRewardFunction")) return false;
    // The board's tile operations have two-digit numbers: "Mission07".
    const std::string tile = (n < 10 ? "Mission0" : "Mission") + std::to_string(n);
    // A tile that can be pressed already means the board is open, so the play button is left
    // alone. After that press the tile may still lie outside the view, which the next line handles
    // by scrolling.
    if (!pressable(tile) && !press("PlayFunction")) return false;
    if (!pressable(tile) && !scrollTo(tile)) return false;
    if (!press(tile)) return false;
    if (!waitForEnergy(1, 20)) return false;
    // Energy has been waited for by now, so a start button that still cannot be pressed is
    // reported as a locked mission. Asking before the wait would mix up the two cases.
    if (!pressable("StartMissionButton")) return stuck("mission " + std::to_string(n) + " is locked");
    if (!press("StartMissionButton")) return false;
    return waitUntil([&] { return inScene(game::SceneNames::kMission); }, 60) || stuck("the mission scene never came");
  }

  // The board shows only the tiles that fit its view: drag its scroll bar
  // along until the wanted one comes into view.
  bool scrollTo(const std::string& op) {
    // Tries 41 positions, from 0 to 1 in steps of 0.025; step 10, for instance, sets 0.25. Each of
    // the scene's scroll bars is tried in turn, because the code does not know which one moves the
    // board.
    constexpr int kSteps = 40;
    for (platform::Scrollbar* bar : engine_.scene()->componentsOfType<platform::Scrollbar>())
      for (int i = 0; i <= kSteps; ++i) {
        bar->setValue(static_cast<float>(i) / kSteps);
        // The frame lets the new position take effect before the tile is looked for.
        frame();
        if (pressable(op)) return true;
      }
    return stuck("no button for " + op + onScreen());
  }

  // Plays the loaded mission and leaves it by the end screen's button.
  bool finishMission(bool& won) {
    const AutoplayResult r = AutoplayCommand::playLoaded(engine_);
    // The auto-player runs its own frames, so they are added to the total here.
    result_.frames += r.frames;
    // The words "the game stopped" are matched by run, which turns a reason starting with them
    // into exit status 1. Change the wording in both places or not at all.
    if (!r.ran) return stuck("the game stopped: " + engine_.fatalError());
    won = r.won;
    const char* leave = won ? "NextFunction" : "MainMenuFunction";
    if (!waitUntil([&] { return pressable(leave); }, 10)) return stuck(std::string("no ") + leave + " button");
    return press(leave);
  }

  bool playMission(int n) {
    // A lost try goes round again from the main menu, so it pays energy and walks the board anew.
    // With three tries, two losses and a win count as 3 attempts and one mission won; a third loss
    // ends the whole campaign.
    for (int attempt = 1; attempt <= CampaignCommand::kTriesPerMission; ++attempt) {
      if (!startMission(n)) return false;
      // Counted once the mission scene is up, so a walk that gets stuck on the way there is not an
      // attempt.
      ++result_.attempts;
      bool won = false;
      if (!finishMission(won)) return false;
      if (log_) *log_ << "mission " << n << ": " << (won ? "won" : "lost") << "\n";
      if (won) return true;
    }
    return stuck("mission " + std::to_string(n) + " lost " + std::to_string(CampaignCommand::kTriesPerMission) +
                 " times");
  }

 private:
  CampaignResult& result_;
  std::ostream* log_;
};

}  // namespace

CampaignResult CampaignCommand::play(GameSession& session, uint32_t seed, int lastMission, std::ostream* log) {
  CampaignResult result;
  // The seed and the clock must be set before the main menu loads, so that whatever the scene
  // draws or reads while starting already follows them. This is why the session has to come
  // without a scene.
  session.services().random().seed(seed);
  session.services().clock().set(PlayClock::startFor(session.services().profile()));
  // The internet check answers offline, so no run depends on the network.
  session.services().web().setOverride(false);
  session.engine().loadSceneNow(game::SceneNames::kMainMenu);
  Walk walk(session, result, log);
  for (int n = 1; n <= lastMission; ++n) {
    // Set before the mission is tried, while missionsWon moves after the win: a campaign stuck on
    // mission 5 ends with lastMission 5, missionsWon 4 and ran false.
    result.lastMission = n;
    if (!walk.playMission(n)) return result;
    result.missionsWon = n;
  }
  // Back on the board after the last next button.
  result.ran = walk.waitUntil([&] { return walk.inScene(game::SceneNames::kMainMenu); }, 60);
  return result;
}

int CampaignCommand::runRegions(GameSession& session, uint32_t seed, std::ostream& out) {
  const RegionCampaignResult r = RegionCampaign::play(session, seed, &out);
  out << "region levels won: " << r.levelsWon << " of 34 (" << r.attempts << " played, " << r.frames
      << " frames, waited " << r.waitedSeconds << " s for energy)\n";
  out << "paid: cash +" << r.cash << " gold +" << r.gold << "\n";
  if (!r.stuck.empty()) {
    out << "stopped: " << r.stuck << "\n";
    // Finding the text at position 0 makes this a prefix test. Other reasons for stopping still
    // give status 0.
    if (r.stuck.rfind("the game stopped", 0) == 0) return 1;
  }
  return 0;
}

int CampaignCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto o =
      parseOptions(args, {{"--seed", "--last", "--profile", "--data"}, {"--autoplay", "--regions"}}, "sniper campaign", "sniper campaign --help", err);
  if (!o) return UsageError::kStatus;
  if (o->help) {
    out << kHelp;
    return 0;
  }
  // These defaults stand when the option is absent. The seed's upper bound is UINT32_MAX, so the
  // later cast to uint32_t loses nothing.
  long long seed = 1, last = 30;
  if (o->has("--seed") && !AutoplayCommand::parseNumber(o->value("--seed"), 0, UINT32_MAX, seed)) {
    return UsageError::report(err, "sniper campaign", "--seed needs a whole number from 0 to " + std::to_string(UINT32_MAX), "sniper campaign --help");
  }
  if (o->has("--last") && !AutoplayCommand::parseNumber(o->value("--last"), 1, 30, last)) {
    return UsageError::report(err, "sniper campaign", "--last needs a mission number from 1 to 30", "sniper campaign --help");
  }
  if (!o->has("--autoplay")) {
    return UsageError::report(err, "sniper campaign", "only the auto-player can play a campaign: give --autoplay", "sniper campaign --help");
  }
  if (o->has("--regions") && o->has("--last")) {
    // Silently playing every region level instead would look as if --last had been honoured.
    return UsageError::report(err, "sniper campaign",
                              "--last N counts chapter missions, and --regions plays every region level; give one or the other",
                              "sniper campaign --help");
  }
  // The options have all been checked by here, so a wrong command line ends before a session is
  // made on the profile.
  SessionOptions so;
  so.dataDir = o->value("--data");
  const std::string profileOption = o->value("--profile");
  so.profilePath = DataPaths::profilePath(profileOption);
  so.messages = &err;
  // play loads the main menu itself, after seeding; loading a scene here would run its start with
  // an unseeded game.
  so.loadFirstScene = false;
  std::unique_ptr<GameSession> session;
  try {
    session = std::make_unique<GameSession>(so);
  } catch (const std::exception& e) {
    err << "sniper campaign: cannot start the game: " << e.what() << "\n";
    return 1;
  }
  for (const auto& notice : session->notices()) err << "sniper: " << notice << "\n";
  if (o->has("--regions")) return runRegions(*session, static_cast<uint32_t>(seed), out);
  const CampaignResult r = play(*session, static_cast<uint32_t>(seed), static_cast<int>(last), &out);
  platform::ProfileStore& profile = *session->engine().services().profile;
  out << "missions won: " << r.missionsWon << " of " << last << " (" << r.attempts << " played, " << r.frames
      << " frames, waited " << r.waitedSeconds << " s for energy)\n";
  out << "profile: cash " << profile.getInt("cash") << " gold " << profile.getInt("gold") << " xp "
      << profile.getInt("xp") << " nextmission " << profile.getInt("nextmission") << "\n";
  if (!r.stuck.empty()) {
    out << "stopped at mission " << r.lastMission << ": " << r.stuck << "\n";
    if (r.stuck.rfind("the game stopped", 0) == 0) return 1;
  }
  // A campaign that merely got stuck, say on a mission lost three times, still saves and exits
  // with 0; a failed save gives 1.
  return session->saveBeforeExit(err) ? 0 : 1;
}

}  // namespace app
