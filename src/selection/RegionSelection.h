// The chapter mission board, a panel of the main menu scene: thirty mission
// tiles with locks, the briefing of the selected mission, and the start
// button that spends one unit of energy and sends the player through the
// hand-over scene into the mission scene. Everything it shows is recomputed every frame from
// the profile, so a change of any mission key shows on the next frame.
// Depends on the engine core, the UI widgets, the profile store, the advert
// calls, the mission table and the shared session state (SessionState).
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Button;
class Image;
class ProfileStore;
class Scrollbar;
class Text;
}  // namespace platform

namespace game {

class RegionSelection : public platform::Component {
  SNIPER_COMPONENT(RegionSelection)
 public:
  static constexpr int kMissions = 30;

  // Mission highlighted on the chapter board (1..30); any other value shows nothing.
  static int selectedMission;

  platform::Text* missionName = nullptr;
  platform::Text* missionDetails = nullptr;
  platform::Text* mainObjective = nullptr;
  platform::Text* cashReward = nullptr;
  platform::Text* goldReward = nullptr;
  platform::Text* energyRequired = nullptr;
  platform::Text* weaponRequired = nullptr;
  platform::Button* startMissionButton = nullptr;
  platform::Image* mission1 = nullptr;
  platform::Image* mission2 = nullptr;
  platform::Image* mission3 = nullptr;
  platform::Image* mission4 = nullptr;
  platform::Image* mission5 = nullptr;
  platform::Image* mission6 = nullptr;
  platform::Image* mission7 = nullptr;
  platform::Image* mission8 = nullptr;
  platform::Image* mission9 = nullptr;
  platform::Image* mission10 = nullptr;
  platform::Image* mission11 = nullptr;
  platform::Image* mission12 = nullptr;
  platform::Image* mission13 = nullptr;
  platform::Image* mission14 = nullptr;
  platform::Image* mission15 = nullptr;
  platform::Image* mission16 = nullptr;
  platform::Image* mission17 = nullptr;
  platform::Image* mission18 = nullptr;
  platform::Image* mission19 = nullptr;
  platform::Image* mission20 = nullptr;
  platform::Image* mission21 = nullptr;
  platform::Image* mission22 = nullptr;
  platform::Image* mission23 = nullptr;
  platform::Image* mission24 = nullptr;
  platform::Image* mission25 = nullptr;
  platform::Image* mission26 = nullptr;
  platform::Image* mission27 = nullptr;
  platform::Image* mission28 = nullptr;
  platform::Image* mission29 = nullptr;
  platform::Image* mission30 = nullptr;
  platform::SceneObject* lock2 = nullptr;
  platform::SceneObject* lock3 = nullptr;
  platform::SceneObject* lock4 = nullptr;
  platform::SceneObject* lock5 = nullptr;
  platform::SceneObject* lock6 = nullptr;
  platform::SceneObject* lock7 = nullptr;
  platform::SceneObject* lock8 = nullptr;
  platform::SceneObject* lock9 = nullptr;
  platform::SceneObject* lock10 = nullptr;
  platform::SceneObject* lock11 = nullptr;
  platform::SceneObject* lock12 = nullptr;
  platform::SceneObject* lock13 = nullptr;
  platform::SceneObject* lock14 = nullptr;
  platform::SceneObject* lock15 = nullptr;
  platform::SceneObject* lock16 = nullptr;
  platform::SceneObject* lock17 = nullptr;
  platform::SceneObject* lock18 = nullptr;
  platform::SceneObject* lock19 = nullptr;
  platform::SceneObject* lock20 = nullptr;
  platform::SceneObject* lock21 = nullptr;
  platform::SceneObject* lock22 = nullptr;
  platform::SceneObject* lock23 = nullptr;
  platform::SceneObject* lock24 = nullptr;
  platform::SceneObject* lock25 = nullptr;
  platform::SceneObject* lock26 = nullptr;
  platform::SceneObject* lock27 = nullptr;
  platform::SceneObject* lock28 = nullptr;
  platform::SceneObject* lock29 = nullptr;
  platform::SceneObject* lock30 = nullptr;
  platform::Scrollbar* chutiyapa = nullptr;
  platform::SceneObject* noEnergyPanel = nullptr;
  platform::SceneObject* loadingPanel = nullptr;
  platform::SceneObject* loadingImge = nullptr;
  platform::SceneObject* mainObject = nullptr;
  platform::SceneObject* levelsObject = nullptr;

  void awake() override;
  void start() override;
  void update() override;

  void Mission01() { selectMission(1); }
  void Mission02() { selectMission(2); }
  void Mission03() { selectMission(3); }
  void Mission04() { selectMission(4); }
  void Mission05() { selectMission(5); }
  void Mission06() { selectMission(6); }
  void Mission07() { selectMission(7); }
  void Mission08() { selectMission(8); }
  void Mission09() { selectMission(9); }
  void Mission10() { selectMission(10); }
  void Mission11() { selectMission(11); }
  void Mission12() { selectMission(12); }
  void Mission13() { selectMission(13); }
  void Mission14() { selectMission(14); }
  void Mission15() { selectMission(15); }
  void Mission16() { selectMission(16); }
  void Mission17() { selectMission(17); }
  void Mission18() { selectMission(18); }
  void Mission19() { selectMission(19); }
  void Mission20() { selectMission(20); }
  void Mission21() { selectMission(21); }
  void Mission22() { selectMission(22); }
  void Mission23() { selectMission(23); }
  void Mission24() { selectMission(24); }
  void Mission25() { selectMission(25); }
  void Mission26() { selectMission(26); }
  void Mission27() { selectMission(27); }
  void Mission28() { selectMission(28); }
  void Mission29() { selectMission(29); }
  void Mission30() { selectMission(30); }
  void StartMissionButton();
  void EnergyBack();
  void Backbutton();
  void MissionLockPrefs();
  void MissionHandlerChapter1();

  // Tile n and lock n (nullptr for a number without one, or not wired).
  platform::Image* tile(int n) const;
  platform::SceneObject* lock(int n) const;
  // A mission is unlocked when its key holds exactly 1; mission 1 always is.
  static bool unlocked(const platform::ProfileStore& profile, int n);

 private:
  platform::Routine LoadAsync(std::string scene);
  platform::ProfileStore& profile() const;
  void selectMission(int n);
  void showBriefing(int n);
  void tintTiles(int selected);
  void showLocksAndStart();

  int energyNeeded = 0;
  bool lul = false;
};

}  // namespace game
