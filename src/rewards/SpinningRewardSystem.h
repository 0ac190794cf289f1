// The wheel itself: turns about its own z axis for a random whole number of
// seconds, slowing down linearly, then pays the prize of the sector it
// stopped on (cash, gold or energy). A free spin needs LetsSpin of
// WheelOfFortune; a VIP spin costs 10 gold at any time. One wheel pays at
// most one prize in its lifetime. Runs in the fixed physics step.
// Depends on the engine core, the UI widgets, the profile store, the clock,
// the random numbers and the wheel's free-spin clock.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Image;
class ProfileStore;
class Text;
}  // namespace platform

namespace game {

class SpinningRewardSystem : public platform::Component {
  SNIPER_COMPONENT(SpinningRewardSystem)
 public:
  static constexpr int kMinSpinSeconds = 4;
  static constexpr int kMaxSpinSeconds = 11;
  static constexpr float kDegreesPerSecondLeft = 1.5f;
  static constexpr int kVipPrice = 10;
  static constexpr float kSpinTimerMark = 250.0f;

  // What a stop angle means: a prize 1..6, a sector that pays nothing, or
  // no sector at all (the wheel goes on turning).
  enum class Stop { Prize, Blank, Nothing };
  struct Sector {
    Stop stop;
    int prize;  // 1..6 for Prize
  };
  // The sector of a rest angle in degrees, 0 up to 360.
  static Sector sectorAt(float degrees);

  float timer = 0.0f;
  bool spin = false;
  platform::SceneObject* CashReward_Panel = nullptr;
  platform::Image* rewardImage = nullptr;
  platform::Text* rewardText = nullptr;
  std::string cashRewardImage;
  std::string goldRewardImage;
  std::string energyRewardImage;
  int rewardIndex = 0;
  bool re = false;

  void start() override;
  void fixedUpdate() override;

  void SpinFunction();
  void VipSpin();
  void GiveReward();

  // The wheel's rotation about its own z axis, 0 up to 360.
  float angle() const;

 private:
  platform::ProfileStore& profile() const;
  void drawSpinTime();
  void turn(float degrees);
  void stopOnPrize(int prize);
  void payPrize(int prize);
};

}  // namespace game
