/*
 * Plays one chapter mission or region level without a window and reports how it went. run checks
 * every option before it builds a GameSession, then hands over to playMission or playRegionLevel.
 * These two prepare the seed, clock and profile, load the scene and share playLoaded, which
 * alternates the auto-player and the engine until the outcome is known or the time is used up. The
 * AutoplayResult carries the outcome back to run, which prints it and saves the session.
 */
#include "app/AutoplayCommand.h"

#include <charconv>
#include <cstdint>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "app/PlayClock.h"
#include "app/UsageError.h"
#include "app/autoplay/AutoPlayer.h"
#include "platform/Engine.h"
#include "platform/clock/DateTime.h"
#include "platform/store/ProfileStore.h"
#include "profile/SceneNames.h"
#include "selection/RegionLevels.h"

namespace app {

namespace {

// The ranges here are plain text: the 30 missions are also a bound in run, and the level counts
// come from RegionLevels there, so a change to either has to be repeated here.
const char* const kHelp =
    "usage: sniper play --mission N --autoplay [--plan PLAN] [--profile PATH] [--data DIR] [--seed N] [--trace]\n"
    "       sniper play --region REGION --level N --autoplay [--plan PLAN] [...]\n"
    "\n"
    "Plays chapter mission N (1..30) headless with the auto-player, through the same inputs a\n"
    "person uses, and ends with one line \"result: won\" or \"result: lost\" and the rewards paid.\n"
    "Exit status 0 when the mission ran, whatever the result. The same seed gives the same game.\n"
    "A lost mission says how it was lost. Without --autoplay, sniper play starts the game\n"
    "in a window, as sniper does; \"sniper --help\" lists the game's own options.\n"
    "\n"
    "Options:\n"
    "  --mission N      the chapter mission to play, 1 to 30\n"
    "  --region REGION  a region's level instead: trainyard (levels 1 to 15), ship (1 to 10)\n"
    "                   or city (1 to 9)\n"
    "  --level N        the region level to play\n"
    "  --autoplay       let the auto-player play it\n"
    "  --plan PLAN      what the player sets out to do: win (the default), idle (touch nothing),\n"
    "                   civilian (shoot a civilian) or miss (fire once into the sky and lie low)\n"
    "  --seed N         the seed of the game's randomness (default 1)\n"
    "  --trace          print each shot and each change of the mission's flags\n"
    "  --profile PATH   the profile to play with (default: the player's, as sniper uses)\n"
    "  --data DIR       the folder holding scenes.json and the scene files\n"
    "\n"
    "Examples:\n"
    "  sniper play --mission 1 --autoplay\n"
    "  sniper play --mission 12 --autoplay --plan civilian --trace\n"
    "  sniper play --region city --level 9 --autoplay\n";

}  // namespace

// Matches the exact lower-case word. On no match out is left alone, so a default set by the caller
// survives.
bool AutoplayCommand::parsePlan(const std::string& s, PlayPlan& out) {
  static const std::pair<const char*, PlayPlan> kPlans[] = {
      {"win", PlayPlan::Win}, {"idle", PlayPlan::Idle}, {"civilian", PlayPlan::ShootCivilian}, {"miss", PlayPlan::MissShot}};
  for (const auto& [name, plan] : kPlans)
    if (s == name) {
      out = plan;
      return true;
    }
  return false;
}

// A false return does not mean out is untouched: "12x" stores 12 and then fails because the parse
// stopped before the "x", and 31 against a limit of 30 is stored and then refused. Callers must
// drop the value on false, as run does by returning.
bool AutoplayCommand::parseNumber(const std::string& s, long long low, long long high, long long& out) {
  // The whole word and nothing else: no blank before it (" 1"), no sign of plus.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty() && out >= low && out <= high;
}

// The seed, the clock and the mission number are set before the scene loads, so whatever reads
// them during loading already sees this game's values. Setting them afterwards could make two
// games with the same seed differ. The mission number is written into the session's profile, not
// just passed along.
AutoplayResult AutoplayCommand::playMission(GameSession& session, int mission, uint32_t seed, int maxSeconds,
                                            PlayPlan plan, std::ostream* trace) {
  platform::Engine& engine = session.engine();
  session.services().random().seed(seed);
  session.services().clock().set(PlayClock::startFor(session.services().profile()));
  engine.services().profile->setInt("currentmission", mission);
  engine.loadSceneNow(game::SceneNames::kMission);
  return playLoaded(engine, maxSeconds, plan, trace);
}

// Walks the region numbers from kTrainYard to kDestroyedCity, so they must be consecutive and each
// must have an entry in RegionLevels. 0 means no such name.
int AutoplayCommand::regionNumber(const std::string& name) {
  for (int n = game::RegionLevels::kTrainYard; n <= game::RegionLevels::kDestroyedCity; ++n)
    if (name == game::RegionLevels::region(n)->id) return n;
  return 0;
}

// Gives an empty name for an unknown region. playRegionLevel passes the name straight to the
// loader, so its region has to be one of these three; run gets it from regionNumber, which ensures
// that.
std::string_view AutoplayCommand::levelScene(int region) {
  switch (region) {
    case game::RegionLevels::kTrainYard: return game::SceneNames::kStationLevels;
    case game::RegionLevels::kShip: return game::SceneNames::kShipLevels;
    case game::RegionLevels::kDestroyedCity: return game::SceneNames::kCityLevels;
    default: return {};
  }
}

// The same order as playMission, with the region and level written to the profile in place of the
// mission number. level is not checked here; run has held it to the region's range.
AutoplayResult AutoplayCommand::playRegionLevel(GameSession& session, int region, int level, uint32_t seed,
                                                int maxSeconds, PlayPlan plan, std::ostream* trace) {
  platform::Engine& engine = session.engine();
  session.services().random().seed(seed);
  session.services().clock().set(PlayClock::startFor(session.services().profile()));
  engine.services().profile->setInt("selectedregion", region);
  engine.services().profile->setInt("levelnumber", level);
  engine.loadSceneNow(levelScene(region));
  return playLoaded(engine, maxSeconds, plan, trace);
}

// Expects the scene to be loaded already and plays it from its present state.
AutoplayResult AutoplayCommand::playLoaded(platform::Engine& engine, int maxSeconds, PlayPlan plan,
                                           std::ostream* trace) {
  AutoplayResult r;
  platform::ProfileStore& profile = *engine.services().profile;
  // The balances before play. The rewards are the differences at the end, so cash going from 500
  // to 650 is reported as 150, whatever the profile held at first.
  const int cash = profile.getInt("cash"), gold = profile.getInt("gold"), xp = profile.getInt("xp");
  AutoPlayer player(engine, plan);
  player.setTrace(trace);
  // Counts 40 frames to a second of play: the 600 seconds run passes give 24000 frames. The limit
  // is in game time, not in real time.
  const int maxFrames = maxSeconds * 40;
  for (; r.frames < maxFrames; ++r.frames) {
    // The player acts before the engine's frame, so its input is in place when that frame runs,
    // and the outcome is read after it.
    player.step();
    engine.frame();
    // Leaves ran false, which tells run to print the engine's error and exit with 1. The rewards
    // stay unset on this path.
    if (!engine.fatalError().empty()) return r;
    if (player.outcome() != MissionOutcome::Playing) break;
  }
  // Reaching the frame limit also counts as having run. The outcome is then still Playing, so won
  // is false and the result line says lost.
  r.ran = true;
  r.won = player.outcome() == MissionOutcome::Won;
  r.shots = player.shotsFired();
  r.lostBy = player.lossCause();
  r.cash = profile.getInt("cash") - cash;
  r.gold = profile.getInt("gold") - gold;
  r.xp = profile.getInt("xp") - xp;
  return r;
}

void AutoplayCommand::printResult(const AutoplayResult& r, std::ostream& out) {
  out << "result: " << (r.won ? "won" : "lost");
  if (r.lostBy != LossCause::None) out << " (" << lossCauseName(r.lostBy) << ")";
  out << "\n";
}

// Leaves out --autoplay, --profile and --data, though run accepts them too. The list is static, so
// the returned reference stays valid.
const std::vector<std::string>& AutoplayCommand::ownOptions() {
  static const std::vector<std::string> kOwn{"--mission", "--region", "--level", "--seed", "--plan", "--trace"};
  return kOwn;
}

int AutoplayCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The first group of options takes a value, the second is plain flags.
  const auto o = parseOptions(
      args, {{"--mission", "--region", "--level", "--seed", "--plan", "--profile", "--data"}, {"--autoplay", "--trace"}},
      "sniper play", "sniper play --help", err);
  if (!o) return UsageError::kStatus;
  if (o->help) {
    out << kHelp;
    return 0;
  }
  // Neither a mission nor a region can be 0, so 0 serves below as "not given".
  long long mission = 0, seed = 1;
  PlayPlan plan = PlayPlan::Win;
  if (o->has("--mission") && !parseNumber(o->value("--mission"), 1, 30, mission)) {
    return UsageError::report(err, "sniper play", "--mission needs a mission number from 1 to 30", "sniper play --help");
  }
  // The upper bound makes the later cast to uint32_t lossless.
  if (o->has("--seed") && !parseNumber(o->value("--seed"), 0, UINT32_MAX, seed)) {
    return UsageError::report(err, "sniper play", "--seed needs a whole number from 0 to " + std::to_string(UINT32_MAX), "sniper play --help");
  }
  if (o->has("--plan") && !parsePlan(o->value("--plan"), plan)) {
    return UsageError::report(err, "sniper play", "--plan is one of win, idle, civilian, miss", "sniper play --help");
  }
  int region = 0;
  long long level = 0;
  if (o->has("--region")) {
    region = regionNumber(o->value("--region"));
    if (region == 0) {
      return UsageError::report(err, "sniper play", "--region is one of trainyard, ship, city", "sniper play --help");
    }
    // The region has to be known before the level can be checked, since each region has its own
    // number of levels.
    const int levels = game::RegionLevels::region(region)->levels;
    if (!o->has("--level") || !parseNumber(o->value("--level"), 1, levels, level)) {
      return UsageError::report(err, "sniper play", "--region " + o->value("--region") + " needs --level N from 1 to " + std::to_string(levels), "sniper play --help");
    }
    if (mission != 0) {
      return UsageError::report(err, "sniper play", "give either --mission or --region, not both", "sniper play --help");
    }
  } else if (o->has("--level")) {
    return UsageError::report(err, "sniper play", "--level goes with --region", "sniper play --help");
  }
  // A non-zero region implies a valid level by now, so the level needs no test of its own.
  if (!o->has("--autoplay") || (mission == 0 && region == 0)) {
    return UsageError::report(err, "sniper play",
                              "give both --mission N and --autoplay (or --region R --level N and --autoplay)",
                              "sniper play --help");
  }
  const bool trace = o->has("--trace");
  SessionOptions so;
  so.dataDir = o->value("--data");
  const std::string profileOption = o->value("--profile");
  so.profilePath = DataPaths::profilePath(profileOption);
  so.messages = &err;
  std::unique_ptr<GameSession> session;
  // Start-up failures arrive as exceptions; they become a message and status 1, apart from the
  // status for a wrong command line.
  try {
    session = std::make_unique<GameSession>(so);
  } catch (const std::exception& e) {
    err << "sniper play: cannot start the game: " << e.what() << "\n";
    return 1;
  }
  for (const auto& notice : session->notices()) err << "sniper: " << notice << "\n";
  // Trace lines share the output stream with the result and come before it, as they are written
  // during play.
  std::ostream* traceOut = trace ? &out : nullptr;
  const AutoplayResult r =
      region ? playRegionLevel(*session, region, static_cast<int>(level), static_cast<uint32_t>(seed), 600, plan,
                               traceOut)
             : playMission(*session, static_cast<int>(mission), static_cast<uint32_t>(seed), 600, plan, traceOut);
  if (!r.ran) {
    err << "sniper play: " << session->engine().fatalError() << "\n";
    return 1;
  }
  // A region level ends on its result line.
  if (!region) printResult(r, out);
  out << "rewards: cash +" << r.cash << " gold +" << r.gold << " xp +" << r.xp << " (" << r.shots << " shots, "
      << r.frames << " frames)\n";
  if (region) printResult(r, out);
  // A lost game still exits with 0; after play, only a failed save gives 1.
  return session->saveBeforeExit(err) ? 0 : 1;
}

}  // namespace app
