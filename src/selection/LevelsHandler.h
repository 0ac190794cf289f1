// The region level board: one level of the chosen region at a time (title,
// briefing, rewards and the three requirements: energy, experience level
// and rifle tier), stepping and jumping between levels, lock marks, and the
// start of the shown level, which checks the requirements, spends the
// level's energy and hands over to the region's level scene (the train yard
// through its hand-over scene, the ship and the destroyed city through the
// loading screen).
// Serves every region; the region is "selectedregion" of the profile.
// Depends on the engine core, the UI widgets, the profile store, the region
// level tables and the shared session state (SessionState).
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"
#include "profile/SceneNames.h"

namespace platform {
class Button;
class ProfileStore;
class Text;
}  // namespace platform

namespace game {

class LevelsHandler : public platform::Component {
  SNIPER_COMPONENT(LevelsHandler)
 public:
  // Level shown on the region board.
  static int levelNumber;

  static constexpr int kMarkers = 15;
  // The scene the back button returns to through the loading screen.
  static constexpr std::string_view kBackScene = SceneNames::kMission;
  static constexpr float kSpinnerStep = -5.0f;
  static constexpr const char* kRequirementsMessage =
      "YOUR <color=orange>EXPERIENCE LEVEL</color> IS NOT HIGH ENOUGH OR YOUR <color=orange>LOW ON ENERGY</color> TO START THIS MISSION !!!";
  // "YOU MUST SELECT <color=orange>TIER n WEAPON</color> TO PLAY THIS MISSION !!!"
  static const char* tierMessage(int tier);

  platform::SceneObject* area69 = nullptr;
  platform::SceneObject* city = nullptr;
  platform::SceneObject* desert = nullptr;
  platform::SceneObject* zombified = nullptr;
  platform::Text* numberOfLevels = nullptr;
  platform::Text* missionText = nullptr;
  platform::Text* descriptionText = nullptr;
  platform::Text* mainObjective = nullptr;
  platform::Text* cashReward = nullptr;
  platform::Text* goldReward = nullptr;
  platform::Text* energyRequired = nullptr;
  platform::Text* xpRequired = nullptr;
  platform::Text* weaponRequired = nullptr;
  platform::Text* regionTitleText = nullptr;
  platform::SceneObject* loadingImage = nullptr;
  platform::SceneObject* errorPanel = nullptr;
  platform::Text* errorText = nullptr;
  platform::SceneObject* loadingPanel = nullptr;
  platform::Button* nextButton = nullptr;
  platform::SceneObject* lockedImage = nullptr;
  std::vector<platform::SceneObject*> region1Selected;
  std::vector<platform::SceneObject*> region1Unlocked;
  std::vector<platform::SceneObject*> region1Locked;
  platform::SceneObject* inAppPanel = nullptr;
  platform::SceneObject* getEnergyPanel = nullptr;

  void start() override;
  void update() override;

  // Level buttons.
  void Level1Func() { showLevel(1); }
  void Level2Func() { showLevel(2); }
  void Level3Func() { showLevel(3); }
  void Level4Func() { showLevel(4); }
  void Level5Func() { showLevel(5); }
  void Level6Func() { showLevel(6); }
  void Level7Func() { showLevel(7); }
  void Level8Func() { showLevel(8); }
  void Level9Func() { showLevel(9); }
  void Level10Func() { showLevel(10); }
  void Level11Func() { showLevel(11); }
  void Level12Func() { showLevel(12); }
  void Level13Func() { showLevel(13); }
  void Level14Func() { showLevel(14); }
  void Level15Func() { showLevel(15); }
  // Shows level n of the chosen region with its briefing (what the level
  // buttons do).
  void showLevel(int n);
  void LevelNextButton();
  void LevelPreviousButton();
  void NextButton();
  void backbutton();
  void CloseError();
  void InAppButton();
  void CloseInappButton();
  void GetEnergyButton();
  void CloseGetEnergyButton();

  void RegionHandler();
  void TrainYardDescriptionAndOtherStuffHandler();
  void ShipDescriptionAndOtherStuffHandler();
  void DestroyedCityDescriptionAndOtherStuffHandler();
  void LockPrefsForTrainStation();
  void LockPrefsForShip();
  void LockPrefsForDestroyedCity();
  void StartingPrefsfunction();
  // The routine that shows the loading overlay and loads a scene in the background.
  platform::Routine LoadAsync(std::string scene);

  // Level n of a region is open: level 1 always, others when their key holds 1.
  static bool unlocked(const platform::ProfileStore& profile, int region, int n);

  int energyCost() const { return energyToDeduct; }
  int experienceLevelRequired() const { return xpLevelRequired; }

 private:
  platform::ProfileStore& profile() const;
  int region() const;
  void showBriefing(int region);
  void briefingOrNothing(int region);
  void lockShownLevel(int region);
  void chooseRifleForLevel();
  void showError(const char* message);
  void showMarker(int n, bool selected, bool unlockedLook, bool lockedLook);

  int energyToDeduct = 0;
  int xpLevelRequired = 0;
  bool lulKam = false;
};

}  // namespace game
