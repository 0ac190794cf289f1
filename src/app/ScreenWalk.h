// How the auto-played campaigns walk the game's real screens: frames run
// and counted, buttons found and pressed by their operation, waits bounded
// in seconds of frames, energy waited for on the game's clock, and the first
// thing that could not be done kept for the report. The chapter's walk
// (CampaignCommand) and the regions' (RegionCampaign) build on it.
// Depends on the game session and the button presser only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace app {

class GameSession;

class ScreenWalk {
 public:
  static constexpr int kFramesPerSecond = 40;
  static constexpr int kSecondsPerEnergyUnit = 180;

  // frames, stuck and waitedSeconds are the walk's result fields, kept up to date.
  ScreenWalk(GameSession& session, int& frames, std::string& stuck, double& waitedSeconds);

  // Runs frames until done() holds; false after maxSeconds of frames or a fatal error.
  bool waitUntil(const std::function<bool()>& done, int maxSeconds);
  bool inScene(std::string_view name) const;
  bool pressable(const std::string& op) const;
  // Presses the shown button bound to op and runs one frame.
  bool press(const std::string& op);
  // A player short of energy puts the phone down for a while: the clock moves
  // on a unit's refill at a time, at most `tries` times, until the profile
  // holds `needed` units.
  bool waitForEnergy(int needed, int tries);
  void frame();
  // Keeps the first reason; always false, so a step can `return stuck(...)`.
  bool stuck(const std::string& why);
  // What could be pressed instead, for the stuck message.
  std::string onScreen() const;

 protected:
  GameSession& session_;
  platform::Engine& engine_;

 private:
  int& frames_;
  std::string& stuck_;
  double& waitedSeconds_;
};

}  // namespace app
