// The energy display of the menu screens, and the refill that runs behind it:
// one unit every three minutes of wall-clock time (also while the game is
// closed), up to a full balance of 10, all kept in the profile ("energy",
// "energyTime", "firstenergy"). Time comes from the platform clock, so tests
// move it by hand. Depends on the engine core, the profile store, the clock
// and the UI widgets only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock/DateTime.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Image;
class Text;
class ProfileStore;
}  // namespace platform

namespace game {

class EnergyManager : public platform::Component {
  SNIPER_COMPONENT(EnergyManager)
 public:
  static constexpr int kFull = 10;
  static constexpr int kRefillMinutes = 3;

  platform::Text* energyTitle = nullptr;
  platform::Text* energyTimer = nullptr;
  platform::Image* energyBar = nullptr;
  int energy = 0;
  platform::Text* currentEnergyTextBox = nullptr;
  platform::Text* regionEnergy = nullptr;

  void start() override;
  void update() override;

  // Credits whole refill periods spent away since "energyTime".
  void CheckForenergy();
  // Live refill (one unit per call at most) and the countdown text.
  void StartReenergying();
  // Spends one unit and restarts the refill clock.
  void Reduceenergy();

  // "02 : 59" style countdown for an elapsed time in seconds.
  static std::string timerText(int64_t elapsedSeconds);
  static std::string balanceText(int balance);

 private:
  platform::ProfileStore& profile() const;
  platform::DateTime now() const;
  // Seconds since "energyTime". A stored moment that cannot be read counts
  // as now and is written back, so a damaged value restarts the clock.
  int64_t elapsedSeconds();
  void restartClock();
  void initialiseOnFirstUse();
  void showBar() const;
};

}  // namespace game
