/*
 * Gives the mission's shared flags their storage and starting values; being static, they outlast a
 * scene and keep their last value until something writes them again.
 */
#include "profile/MissionState.h"

#include "platform/store/ProfileStore.h"

namespace game {

bool MissionState::complete = false;
bool MissionState::fail = false;
bool MissionState::damageOff = false;
int MissionState::borrowedRules = MissionState::kNoRules;
bool MissionState::shootNow = false;
bool MissionState::chaosNow = false;
int MissionState::detected = 0;
bool MissionState::shoot = false;
bool MissionState::headShot = false;
bool MissionState::bodyShot = false;
int MissionState::numberOfTargets = 0;
const platform::SceneObject* MissionState::lineOfFire = nullptr;
const platform::RaycastHit* MissionState::lastRayHit = nullptr;

int MissionState::rulesInForce(const platform::ProfileStore* profile) {
  // A borrowed 0 still wins over the profile, since only -1 falls through; without a profile the
  // answer is 0.
  if (borrowedRules != kNoRules) return borrowedRules;
  return profile ? profile->getInt("currentmission") : 0;
}

}  // namespace game
