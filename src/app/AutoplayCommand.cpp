#include "app/AutoplayCommand.h"

#include <cstdint>
#include <iostream>

#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "app/autoplay/AutoPlayer.h"
#include "platform/Engine.h"
#include "platform/clock/DateTime.h"
#include "platform/store/ProfileStore.h"

namespace app {

namespace {

const char* const kHelp =
    "usage: sniper play --mission N --autoplay [--profile PATH] [--data DIR] [--seed N]\n"
    "\n"
    "Plays chapter mission N (1..30) headless with the auto-player, through the same inputs a\n"
    "person uses, and ends with one line \"result: won\" or \"result: lost\" and the rewards paid.\n"
    "Exit status 0 when the mission ran, whatever the result. The same seed gives the same game.\n";

}  // namespace

bool AutoplayCommand::parseNumber(const std::string& s, long long low, long long high, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size() && out >= low && out <= high;
  } catch (const std::exception&) {
    return false;
  }
}

AutoplayResult AutoplayCommand::playMission(GameSession& session, int mission, uint32_t seed, int maxSeconds,
                                            PlayPlan plan) {
  platform::Engine& engine = session.engine();
  session.services().random().seed(seed);
  session.services().clock().set(kStartMoment);
  engine.services().profile->setInt("currentmission", mission);
  engine.loadSceneNow("Mission");
  return playLoaded(engine, maxSeconds, plan);
}

AutoplayResult AutoplayCommand::playLoaded(platform::Engine& engine, int maxSeconds, PlayPlan plan) {
  AutoplayResult r;
  platform::ProfileStore& profile = *engine.services().profile;
  const int cash = profile.getInt("cash"), gold = profile.getInt("gold"), xp = profile.getInt("xp");
  AutoPlayer player(engine, plan);
  const int maxFrames = maxSeconds * 40;
  for (; r.frames < maxFrames; ++r.frames) {
    player.step();
    engine.frame();
    if (!engine.fatalError().empty()) return r;
    if (player.outcome() != MissionOutcome::Playing) break;
  }
  r.ran = true;
  r.won = player.outcome() == MissionOutcome::Won;
  r.shots = player.shotsFired();
  r.cash = profile.getInt("cash") - cash;
  r.gold = profile.getInt("gold") - gold;
  r.xp = profile.getInt("xp") - xp;
  return r;
}

int AutoplayCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  long long mission = 0, seed = 1;
  bool autoplay = false;
  SessionOptions so;
  std::string profileOption;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      out << kHelp;
      return 0;
    } else if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--mission" && hasValue) {
      if (!parseNumber(args[++i], 1, 30, mission)) {
        err << "sniper play: --mission needs a mission number from 1 to 30\n";
        return 2;
      }
    } else if (a == "--seed" && hasValue) {
      if (!parseNumber(args[++i], 0, UINT32_MAX, seed)) {
        err << "sniper play: --seed needs a whole number from 0 to " << UINT32_MAX << "\n";
        return 2;
      }
    } else if (a == "--profile" && hasValue) {
      profileOption = args[++i];
    } else if (a == "--data" && hasValue) {
      so.dataDir = args[++i];
    } else {
      err << "sniper play: unknown or incomplete option \"" << a << "\"; try sniper play --help\n";
      return 2;
    }
  }
  if (!autoplay || mission == 0) {
    err << "sniper play: give both --mission N and --autoplay; try sniper play --help\n";
    return 2;
  }
  so.profilePath = DataPaths::profilePath(profileOption);
  std::unique_ptr<GameSession> session;
  try {
    session = std::make_unique<GameSession>(so);
  } catch (const std::exception& e) {
    err << "sniper play: cannot start the game: " << e.what() << "\n";
    return 1;
  }
  for (const auto& notice : session->notices()) err << "sniper: " << notice << "\n";
  const AutoplayResult r = playMission(*session, static_cast<int>(mission), static_cast<uint32_t>(seed));
  if (!r.ran) {
    err << "sniper play: " << session->engine().fatalError() << "\n";
    return 1;
  }
  out << "result: " << (r.won ? "won" : "lost") << "\n";
  out << "rewards: cash +" << r.cash << " gold +" << r.gold << " xp +" << r.xp << " (" << r.shots << " shots, "
      << r.frames << " frames)\n";
  return 0;
}

}  // namespace app
