// The daily bonus: a five-step ladder of gifts (cash, then gold), one claim
// per full day counted from the moment of the last claim. Shows the claim
// button when a claim is due, a glow on the step the next claim pays and a
// tick on every step claimed in the current cycle of five.
// Depends on the engine core, the UI widgets, the profile store (StoredMoment reads its
// moments) and the clock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class AnimatedPanel;
class Image;
class ProfileStore;
class Text;
}  // namespace platform

namespace game {

class DailyBonus : public platform::Component {
  SNIPER_COMPONENT(DailyBonus)
 public:
  static constexpr int kSteps = 5;
  // The first stored claim moment, long past, so the first gift is due at once.
  static constexpr const char* kFirstClaim = "8/16/2017 2:23:00 PM";
  static constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

  struct Gift {
    int amount;
    bool gold;
    const char* title;
  };
  // Step 1..5, or nullptr.
  static const Gift* gift(int step);

  platform::SceneObject* claimButton = nullptr;
  std::vector<platform::SceneObject*> glow;
  std::vector<platform::SceneObject*> checkmarks;
  platform::AnimatedPanel* rewardPanel = nullptr;
  platform::Image* rewardImg = nullptr;
  platform::Text* rewardText = nullptr;
  platform::Text* rewardTitle = nullptr;
  std::string cashimg;
  std::string goldimg;

  void start() override;
  void update() override;

  void DayCheck();
  void ClaimButton();

  // Whole days from the last claim to now (negative when the clock went
  // back). A stored moment that cannot be read counts as the first one.
  int64_t daysSinceClaim() const;

 private:
  platform::ProfileStore& profile() const;
  platform::DateTime now() const;
  void placeGlow();
  void showTicks();
  void payGlowingStep();
  void advanceLadder();
};

}  // namespace game
