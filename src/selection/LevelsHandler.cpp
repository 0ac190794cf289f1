/*
 * Drives the board from one static level number and the region stored in the profile. Level
 * buttons and stepping change the number first, then call the region's briefing handler, which
 * reads it back, fills the texts and keeps the energy and experience demands of that level. The
 * start button tests those kept demands and the stored rifle, so a briefing has to run before a
 * start for them to be current. Each frame the stored rifle is brought into line with the level
 * and, in the train yard, the lock marks are redrawn.
 */
#include "selection/LevelsHandler.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "profile/SessionState.h"
#include "selection/RegionLevels.h"

namespace game {

// Being static, the number outlives the scene, so a board opened later can return to the same
// level; 0 means that no level has been shown yet.
int LevelsHandler::levelNumber = 0;

namespace {
// Registration happens as a side effect of initialising this constant, before any board exists;
// nothing reads the value, hence the maybe_unused.
[[maybe_unused]] const bool levelNumberReg = platform::registerStatic("LevelsHandler", "levelNumber", &LevelsHandler::levelNumber);

// These small helpers skip unset widgets, so a scene may leave out parts of the board.
void show(platform::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void setText(platform::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void setInteractable(platform::Button* b, bool on) {
  if (b) b->interactable = on;
}
// Turns a level number counted from 1 into a list index. The n >= 1 test must stay: 0 would pass
// the size test and then index with -1 converted to a huge value. Short lists give nullptr, which
// show() ignores.
platform::SceneObject* at(const std::vector<platform::SceneObject*>& list, int n) {
  return n >= 1 && static_cast<size_t>(n) <= list.size() ? list[static_cast<size_t>(n - 1)] : nullptr;
}
// The last level a region's next button steps to, and how many level
// buttons lead somewhere in it.
int lastLevel(int region) {
  const Region* r = RegionLevels::region(region);
  return r ? r->levels : 0;
}
}  // namespace

// The strings are the names under which members are looked up, separate from the C++ names:
// renaming a member here does not change its string, and changing a string breaks whatever refers
// to it.
SNIPER_DEFINE_TYPE(LevelsHandler, "LevelsHandler", [](auto& t) {
  t.field("area69", &LevelsHandler::area69);
  t.field("city", &LevelsHandler::city);
  t.field("desert", &LevelsHandler::desert);
  t.field("zombified", &LevelsHandler::zombified);
  t.field("numberOfLevels", &LevelsHandler::numberOfLevels);
  t.field("missionText", &LevelsHandler::missionText);
  t.field("descriptionText", &LevelsHandler::descriptionText);
  t.field("mainObjective", &LevelsHandler::mainObjective);
  t.field("cashReward", &LevelsHandler::cashReward);
  t.field("goldReward", &LevelsHandler::goldReward);
  t.field("energyRequired", &LevelsHandler::energyRequired);
  t.field("xpRequired", &LevelsHandler::xpRequired);
  t.field("weaponRequired", &LevelsHandler::weaponRequired);
  t.field("regionTitleText", &LevelsHandler::regionTitleText);
  t.field("loadingImage", &LevelsHandler::loadingImage);
  t.field("energyToDeduct", &LevelsHandler::energyToDeduct);
  t.field("xpLevelRequired", &LevelsHandler::xpLevelRequired);
  t.field("errorPanel", &LevelsHandler::errorPanel);
  t.field("errorText", &LevelsHandler::errorText);
  t.field("loadingPanel", &LevelsHandler::loadingPanel);
  t.field("nextButton", &LevelsHandler::nextButton);
  t.field("lockedImage", &LevelsHandler::lockedImage);
  t.field("region1Selected", &LevelsHandler::region1Selected);
  t.field("region1Unlocked", &LevelsHandler::region1Unlocked);
  t.field("region1Locked", &LevelsHandler::region1Locked);
  t.field("lulKam", &LevelsHandler::lulKam);
  t.field("inAppPanel", &LevelsHandler::inAppPanel);
  t.field("getEnergyPanel", &LevelsHandler::getEnergyPanel);
  t.operation("Level1Func", &LevelsHandler::Level1Func);
  t.operation("Level2Func", &LevelsHandler::Level2Func);
  t.operation("Level3Func", &LevelsHandler::Level3Func);
  t.operation("Level4Func", &LevelsHandler::Level4Func);
  t.operation("Level5Func", &LevelsHandler::Level5Func);
  t.operation("Level6Func", &LevelsHandler::Level6Func);
  t.operation("Level7Func", &LevelsHandler::Level7Func);
  t.operation("Level8Func", &LevelsHandler::Level8Func);
  t.operation("Level9Func", &LevelsHandler::Level9Func);
  t.operation("Level10Func", &LevelsHandler::Level10Func);
  t.operation("Level11Func", &LevelsHandler::Level11Func);
  t.operation("Level12Func", &LevelsHandler::Level12Func);
  t.operation("Level13Func", &LevelsHandler::Level13Func);
  t.operation("Level14Func", &LevelsHandler::Level14Func);
  t.operation("Level15Func", &LevelsHandler::Level15Func);
  t.operation("LevelNextButton", &LevelsHandler::LevelNextButton);
  t.operation("LevelPreviousButton", &LevelsHandler::LevelPreviousButton);
  t.operation("NextButton", &LevelsHandler::NextButton);
  t.operation("backbutton", &LevelsHandler::backbutton);
  t.operation("CloseError", &LevelsHandler::CloseError);
  t.operation("InAppButton", &LevelsHandler::InAppButton);
  t.operation("CloseInappButton", &LevelsHandler::CloseInappButton);
  t.operation("GetEnergyButton", &LevelsHandler::GetEnergyButton);
  t.operation("CloseGetEnergyButton", &LevelsHandler::CloseGetEnergyButton);
  t.operation("RegionHandler", &LevelsHandler::RegionHandler);
  t.operation("TrainYardDescriptionAndOtherStuffHandler", &LevelsHandler::TrainYardDescriptionAndOtherStuffHandler);
  t.operation("ShipDescriptionAndOtherStuffHandler", &LevelsHandler::ShipDescriptionAndOtherStuffHandler);
  t.operation("DestroyedCityDescriptionAndOtherStuffHandler", &LevelsHandler::DestroyedCityDescriptionAndOtherStuffHandler);
  t.operation("LockPrefsForTrainStation", &LevelsHandler::LockPrefsForTrainStation);
  t.operation("LockPrefsForShip", &LevelsHandler::LockPrefsForShip);
  t.operation("LockPrefsForDestroyedCity", &LevelsHandler::LockPrefsForDestroyedCity);
  t.operation("StartingPrefsfunction", &LevelsHandler::StartingPrefsfunction);
})

const char* LevelsHandler::tierMessage(int tier) {
  // Tiers outside 1 to 3 give an empty text; NextButton leaves on tier 0 before it asks for a
  // message.
  switch (tier) {
    case 1: return "YOU MUST SELECT <color=orange>TIER 1 WEAPON</color> TO PLAY THIS MISSION !!!";
    case 2: return "YOU MUST SELECT <color=orange>TIER 2 WEAPON</color> TO PLAY THIS MISSION !!!";
    case 3: return "YOU MUST SELECT <color=orange>TIER 3 WEAPON</color> TO PLAY THIS MISSION !!!";
    default: return "";
  }
}

platform::ProfileStore& LevelsHandler::profile() const { return *engine().services().profile; }

int LevelsHandler::region() const { return profile().getInt("selectedregion"); }

// Level 1 is answered before the region is looked up, so it counts as open even in a region
// without levels. Other levels need a stored value of exactly 1, for instance under "trainyard7"
// for level 7 of the train yard.
bool LevelsHandler::unlocked(const platform::ProfileStore& profile, int region, int n) {
  if (n == 1) return true;
  const Region* r = RegionLevels::region(region);
  if (!r || !r->levels) return false;
  return profile.getInt(r->keyPrefix + std::to_string(n)) == 1;
}

void LevelsHandler::start() {
  // Cleared so that update() fills the train yard briefing once more after this start.
  lulKam = false;
  switch (region()) {
    case RegionLevels::kTrainYard: TrainYardDescriptionAndOtherStuffHandler(); break;
    case RegionLevels::kShip: ShipDescriptionAndOtherStuffHandler(); break;
    case RegionLevels::kDestroyedCity: LockPrefsForDestroyedCity(); break;
    default: break;
  }
  RegionHandler();
  StartingPrefsfunction();
}

// The rifle is settled on every frame, so the stored choice already fits the shown level when
// NextButton compares it.
void LevelsHandler::update() {
  chooseRifleForLevel();
  // The flag limits this to one refresh per start(); in another region the handler returns without
  // touching the texts.
  if (!lulKam && scene().name() == SceneNames::kStation) {
    TrainYardDescriptionAndOtherStuffHandler();
    lulKam = true;
  }
  if (region() == RegionLevels::kTrainYard) LockPrefsForTrainStation();
  platform::Spinner::turn(loadingImage, kSpinnerStep);
}

// The rifle carried into the level follows the level's tier, where the
// player owns the rifle of that tier; level 5 keeps whatever was chosen.
void LevelsHandler::chooseRifleForLevel() {
  // For level 8 the stored rifle becomes 2 only if "gun2" is 1. Otherwise the earlier choice
  // stays, and NextButton refuses the start unless that choice is already 2. Rifle 1 needs no
  // ownership key.
  const int n = levelNumber;
  if (n <= 4) {
    profile().setInt("ingamesniper", 1);
  } else if (n >= 6 && n <= 10) {
    if (profile().getInt("gun2") == 1) profile().setInt("ingamesniper", 2);
  } else if (n >= 11) {
    if (profile().getInt("gun3") == 1) profile().setInt("ingamesniper", 3);
  }
}

void LevelsHandler::RegionHandler() {
  const Region* r = RegionLevels::region(region());
  // An unknown region leaves the title and the pictures as they were; for a known one, at most one
  // of the four pictures stays on.
  if (!r) return;
  setText(regionTitleText, r->title);
  show(area69, r->number == RegionLevels::kTrainYard);
  show(city, r->number == RegionLevels::kShip);
  show(desert, r->number == RegionLevels::kDestroyedCity);
  show(zombified, r->number == RegionLevels::kAbandonedCity);
}

// Callers may ask for a region that is not the chosen one; the first test drops such a call, so
// one region's texts cannot overwrite another's.
void LevelsHandler::showBriefing(int regionNumber) {
  if (region() != regionNumber) return;
  const int n = levelNumber;
  const RegionLevel* level = RegionLevels::level(regionNumber, n);
  // Without a row for this level nothing is changed, including the two kept demands, which then
  // still belong to the level briefed before.
  if (!level) return;
  setText(numberOfLevels, std::to_string(n) + " / " + std::to_string(lastLevel(regionNumber)));
  setText(missionText, level->title);
  setText(descriptionText, level->description);
  setText(mainObjective, level->objective);
  setText(cashReward, level->cash);
  setText(goldReward, level->gold);
  setText(energyRequired, level->energyText);
  setText(xpRequired, level->xpText);
  setText(weaponRequired, level->weapon);
  // Taken from the same row as the texts, but as numbers: NextButton compares these and not what
  // the player reads.
  energyToDeduct = level->energy;
  xpLevelRequired = level->xpLevel;
}

void LevelsHandler::TrainYardDescriptionAndOtherStuffHandler() { showBriefing(RegionLevels::kTrainYard); }
void LevelsHandler::ShipDescriptionAndOtherStuffHandler() { showBriefing(RegionLevels::kShip); }
void LevelsHandler::DestroyedCityDescriptionAndOtherStuffHandler() { showBriefing(RegionLevels::kDestroyedCity); }

// All three looks are set together, so a look left over from an earlier state is cleared by the
// same call.
void LevelsHandler::showMarker(int n, bool selected, bool unlockedLook, bool lockedLook) {
  show(at(region1Selected, n), selected);
  show(at(region1Unlocked, n), unlockedLook);
  show(at(region1Locked, n), lockedLook);
}

// With levels 1 to 3 open and level 2 shown, marker 2 gets the selected look and markers 1 and 3
// the unlocked one. A level that is neither open nor shown is left alone, keeping the padlock that
// StartingPrefsfunction switched on.
void LevelsHandler::LockPrefsForTrainStation() {
  for (int n = 1; n <= kMarkers; ++n) {
    const bool open = unlocked(profile(), RegionLevels::kTrainYard, n);
    const bool shown = levelNumber == n;
    if (open && shown) {
      setInteractable(nextButton, true);
      show(lockedImage, false);
      showMarker(n, true, false, false);
    } else if (open) {
      showMarker(n, false, true, false);
    } else if (shown) {
      // A locked level can still be shown and read, but its start is disabled and the large lock
      // picture is put up.
      setInteractable(nextButton, false);
      show(lockedImage, true);
      showMarker(n, false, false, true);
    }
  }
}

void LevelsHandler::lockShownLevel(int regionNumber) {
  const int n = levelNumber;
  // Before any level is shown there is nothing to judge, so the button and the lock picture keep
  // their state.
  if (n < 1) return;
  const bool open = unlocked(profile(), regionNumber, n);
  setInteractable(nextButton, open);
  show(lockedImage, !open);
}

void LevelsHandler::LockPrefsForShip() { lockShownLevel(RegionLevels::kShip); }
void LevelsHandler::LockPrefsForDestroyedCity() { lockShownLevel(RegionLevels::kDestroyedCity); }

void LevelsHandler::StartingPrefsfunction() {
  // Starts at 2 because level 1 has no lock. It only switches padlocks on; they go off through
  // showMarker once the level is open. The train yard's keys are used in every region, and
  // RegionBoardLook corrects the marks elsewhere.
  for (int n = 2; n <= kMarkers; ++n)
    if (!unlocked(profile(), RegionLevels::kTrainYard, n)) show(at(region1Locked, n), true);
}

void LevelsHandler::showLevel(int n) {
  // The number must be stored before the briefing is asked for, since showBriefing takes the level
  // from levelNumber.
  switch (region()) {
    case RegionLevels::kTrainYard:
      levelNumber = n;
      break;
    case RegionLevels::kShip:
      // A number past the end lands on the last level: with 10 levels, asking for 12 shows 10.
      levelNumber = std::min(n, lastLevel(RegionLevels::kShip));
      break;
    case RegionLevels::kDestroyedCity:
      // Here a number past the end is ignored and the shown level stays.
      if (n > lastLevel(RegionLevels::kDestroyedCity)) return;
      levelNumber = n;
      break;
    default:
      return;
  }
  briefingOrNothing(region());
}

// Regions other than these three have no briefing handler, so the call does nothing for them.
void LevelsHandler::briefingOrNothing(int regionNumber) {
  switch (regionNumber) {
    case RegionLevels::kTrainYard: TrainYardDescriptionAndOtherStuffHandler(); break;
    case RegionLevels::kShip: ShipDescriptionAndOtherStuffHandler(); break;
    case RegionLevels::kDestroyedCity: DestroyedCityDescriptionAndOtherStuffHandler(); break;
    default: break;
  }
}

void LevelsHandler::LevelNextButton() {
  const int r = region();
  const int last = lastLevel(r);
  if (r < RegionLevels::kTrainYard || r > RegionLevels::kDestroyedCity) return;
  // Stops at the last level: if that is 10, then 9 steps to 10 and 10 stays, with its briefing
  // written again.
  if (levelNumber <= last - 1) ++levelNumber;
  briefingOrNothing(r);
}

// From level 2 it steps to 1 and no lower, so the number cannot fall back to the 0 that means
// nothing shown.
void LevelsHandler::LevelPreviousButton() {
  const int r = region();
  if (r < RegionLevels::kTrainYard || r > RegionLevels::kDestroyedCity || levelNumber < 2) return;
  --levelNumber;
  briefingOrNothing(r);
  // Marks the new level at once instead of waiting for the next update().
  if (r == RegionLevels::kTrainYard) LockPrefsForTrainStation();
}

void LevelsHandler::showError(const char* message) {
  show(errorPanel, true);
  setText(errorText, message);
}

// Every check comes before the first write, so a refused start costs no energy. Experience and
// energy share one message and are tested ahead of the rifle.
void LevelsHandler::NextButton() {
  const int energy = profile().getInt("energy");
  if (profile().getInt("xplevel") < xpLevelRequired || energy < energyToDeduct) {
    showError(kRequirementsMessage);
    return;
  }
  const int tier = RegionLevels::tierForLevel(levelNumber);
  // Levels above 15 have no tier and cannot be started; the press is ignored without a message.
  if (tier == 0) return;
  if (profile().getInt("ingamesniper") != tier) {
    showError(tierMessage(tier));
    return;
  }
  // The energy read at the top is used again here: 5 with a cost of 2 leaves 3. The check above
  // keeps the result from going below zero.
  profile().setInt("energy", energy - energyToDeduct);
  profile().setInt("levelnumber", levelNumber);
  if (region() == RegionLevels::kTrainYard) {
    // The target is recorded before the load is requested, so it is already in place when the
    // hand-over scene runs.
    SessionState::leveltoload = SceneNames::indexOf(engine(), SceneNames::kStationLevels);
    engine().loadScene(SceneNames::kStation);
  } else if (region() == RegionLevels::kShip || region() == RegionLevels::kDestroyedCity) {
    // Their level scenes are reached through the loading screen directly.
    SessionState::leveltoload = SceneNames::indexOf(
        engine(), region() == RegionLevels::kShip ? SceneNames::kShipLevels : SceneNames::kCityLevels);
    engine().loadScene(SceneNames::kLoading);
  }
}

void LevelsHandler::backbutton() {
  // The number would otherwise survive the scene change, and the next visit would open on the
  // level left here.
  levelNumber = 1;
  SessionState::leveltoload = SceneNames::indexOf(engine(), kBackScene);
  startRoutine(LoadAsync(std::string(kBackScene)));
}

// The name is taken by value because the routine runs on across frames, after the caller's own
// string is gone.
platform::Routine LevelsHandler::LoadAsync(std::string scene) {
  show(loadingPanel, true);
  show(loadingImage, true);
  // Holding the shared pointer keeps the operation alive while the loop polls it once a frame,
  // which lets the spinner go on turning.
  std::shared_ptr<platform::SceneLoadOperation> op = engine().loadSceneAsync(scene);
  while (!op->isDone) co_await platform::NextFrame();
}

void LevelsHandler::CloseError() { show(errorPanel, false); }
void LevelsHandler::InAppButton() { show(inAppPanel, true); }
void LevelsHandler::CloseInappButton() { show(inAppPanel, false); }
void LevelsHandler::GetEnergyButton() { show(getEnergyPanel, true); }
void LevelsHandler::CloseGetEnergyButton() { show(getEnergyPanel, false); }

}  // namespace game
