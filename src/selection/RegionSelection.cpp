/*
 * Runs the board of chapter missions: choosing a tile only records the mission, and the next
 * update() turns that record into texts, tile tints, padlocks and the state of the start button.
 * The selection is a static number, also written to the profile when a mission is picked, while
 * the unlock keys and the energy are read from the profile. A start takes one energy and loads the
 * hand-over scene in the background, with the target scene left in the shared session state.
 * Start() has to run first, as it sets the selection and the energy demand.
 */
#include "selection/RegionSelection.h"

#include <memory>
#include <string>

#include "ads/AdvertCalls.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "profile/SceneNames.h"
#include "profile/SessionState.h"
#include "selection/ChapterMissions.h"
#include "selection/MissionTile.h"

namespace game {

// Shared by all boards and kept across scenes; 0 matches no mission, so the board shows nothing
// new until start() sets it.
int RegionSelection::selectedMission = 0;

namespace {
// The initialiser performs the registration when the program loads; the constant itself is not
// read.
[[maybe_unused]] const bool selectedMissionReg =
    platform::registerStatic("RegionSelection", "selectedMission", &RegionSelection::selectedMission);

constexpr float kSpinnerStep = -5.0f;
// The chosen tile keeps full brightness and the others are dimmed to 150/255, about 0.59, with
// alpha left at 1 so that they do not turn transparent.
const platform::Vec4 kSelectedTint{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Vec4 kOtherTint{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};

// Pointers to members let the thirty separate fields be walked by number: mission 7 is entry 6.
// The order must follow the mission numbers, and an entry left out would shift the later ones and
// leave a null pointer at the end.
platform::Image* RegionSelection::* const kTiles[RegionSelection::kMissions] = {&RegionSelection::mission1, &RegionSelection::mission2, &RegionSelection::mission3, &RegionSelection::mission4, &RegionSelection::mission5, &RegionSelection::mission6, &RegionSelection::mission7, &RegionSelection::mission8, &RegionSelection::mission9, &RegionSelection::mission10, &RegionSelection::mission11, &RegionSelection::mission12, &RegionSelection::mission13, &RegionSelection::mission14, &RegionSelection::mission15, &RegionSelection::mission16, &RegionSelection::mission17, &RegionSelection::mission18, &RegionSelection::mission19, &RegionSelection::mission20, &RegionSelection::mission21, &RegionSelection::mission22, &RegionSelection::mission23, &RegionSelection::mission24, &RegionSelection::mission25, &RegionSelection::mission26, &RegionSelection::mission27, &RegionSelection::mission28, &RegionSelection::mission29, &RegionSelection::mission30};
// One entry shorter than the tiles because mission 1 has no lock, so the lock of mission 2 is
// entry 0 and that of mission 30 is entry 28.
platform::SceneObject* RegionSelection::* const kLocks[RegionSelection::kMissions - 1] = {&RegionSelection::lock2, &RegionSelection::lock3, &RegionSelection::lock4, &RegionSelection::lock5, &RegionSelection::lock6, &RegionSelection::lock7, &RegionSelection::lock8, &RegionSelection::lock9, &RegionSelection::lock10, &RegionSelection::lock11, &RegionSelection::lock12, &RegionSelection::lock13, &RegionSelection::lock14, &RegionSelection::lock15, &RegionSelection::lock16, &RegionSelection::lock17, &RegionSelection::lock18, &RegionSelection::lock19, &RegionSelection::lock20, &RegionSelection::lock21, &RegionSelection::lock22, &RegionSelection::lock23, &RegionSelection::lock24, &RegionSelection::lock25, &RegionSelection::lock26, &RegionSelection::lock27, &RegionSelection::lock28, &RegionSelection::lock29, &RegionSelection::lock30};

// Unset widgets are skipped, so a board without some of its texts still works.
void setText(platform::Text* t, const char* s) {
  if (t) t->text = s;
}
void setInteractable(platform::Button* b, bool on) {
  if (b) b->interactable = on;
}
}  // namespace

// Fields and operations are found by these strings, which must stay as they are even if the C++
// members are renamed. The number in a mission's name has two digits for its operation but none
// padded for its tile field: "Mission01" against "mission1".
SNIPER_DEFINE_TYPE(RegionSelection, "RegionSelection", [](auto& t) {
  t.field("missionName", &RegionSelection::missionName);
  t.field("missionDetails", &RegionSelection::missionDetails);
  t.field("mainObjective", &RegionSelection::mainObjective);
  t.field("cashReward", &RegionSelection::cashReward);
  t.field("goldReward", &RegionSelection::goldReward);
  t.field("energyRequired", &RegionSelection::energyRequired);
  t.field("weaponRequired", &RegionSelection::weaponRequired);
  t.field("startMissionButton", &RegionSelection::startMissionButton);
  t.field("mission1", &RegionSelection::mission1);
  t.field("mission2", &RegionSelection::mission2);
  t.field("mission3", &RegionSelection::mission3);
  t.field("mission4", &RegionSelection::mission4);
  t.field("mission5", &RegionSelection::mission5);
  t.field("mission6", &RegionSelection::mission6);
  t.field("mission7", &RegionSelection::mission7);
  t.field("mission8", &RegionSelection::mission8);
  t.field("mission9", &RegionSelection::mission9);
  t.field("mission10", &RegionSelection::mission10);
  t.field("mission11", &RegionSelection::mission11);
  t.field("mission12", &RegionSelection::mission12);
  t.field("mission13", &RegionSelection::mission13);
  t.field("mission14", &RegionSelection::mission14);
  t.field("mission15", &RegionSelection::mission15);
  t.field("mission16", &RegionSelection::mission16);
  t.field("mission17", &RegionSelection::mission17);
  t.field("mission18", &RegionSelection::mission18);
  t.field("mission19", &RegionSelection::mission19);
  t.field("mission20", &RegionSelection::mission20);
  t.field("mission21", &RegionSelection::mission21);
  t.field("mission22", &RegionSelection::mission22);
  t.field("mission23", &RegionSelection::mission23);
  t.field("mission24", &RegionSelection::mission24);
  t.field("mission25", &RegionSelection::mission25);
  t.field("mission26", &RegionSelection::mission26);
  t.field("mission27", &RegionSelection::mission27);
  t.field("mission28", &RegionSelection::mission28);
  t.field("mission29", &RegionSelection::mission29);
  t.field("mission30", &RegionSelection::mission30);
  t.field("lock2", &RegionSelection::lock2);
  t.field("lock3", &RegionSelection::lock3);
  t.field("lock4", &RegionSelection::lock4);
  t.field("lock5", &RegionSelection::lock5);
  t.field("lock6", &RegionSelection::lock6);
  t.field("lock7", &RegionSelection::lock7);
  t.field("lock8", &RegionSelection::lock8);
  t.field("lock9", &RegionSelection::lock9);
  t.field("lock10", &RegionSelection::lock10);
  t.field("lock11", &RegionSelection::lock11);
  t.field("lock12", &RegionSelection::lock12);
  t.field("lock13", &RegionSelection::lock13);
  t.field("lock14", &RegionSelection::lock14);
  t.field("lock15", &RegionSelection::lock15);
  t.field("lock16", &RegionSelection::lock16);
  t.field("lock17", &RegionSelection::lock17);
  t.field("lock18", &RegionSelection::lock18);
  t.field("lock19", &RegionSelection::lock19);
  t.field("lock20", &RegionSelection::lock20);
  t.field("lock21", &RegionSelection::lock21);
  t.field("lock22", &RegionSelection::lock22);
  t.field("lock23", &RegionSelection::lock23);
  t.field("lock24", &RegionSelection::lock24);
  t.field("lock25", &RegionSelection::lock25);
  t.field("lock26", &RegionSelection::lock26);
  t.field("lock27", &RegionSelection::lock27);
  t.field("lock28", &RegionSelection::lock28);
  t.field("lock29", &RegionSelection::lock29);
  t.field("lock30", &RegionSelection::lock30);
  t.field("chutiyapa", &RegionSelection::chutiyapa);
  t.field("noEnergyPanel", &RegionSelection::noEnergyPanel);
  t.field("loadingPanel", &RegionSelection::loadingPanel);
  t.field("loadingImge", &RegionSelection::loadingImge);
  t.field("mainObject", &RegionSelection::mainObject);
  t.field("levelsObject", &RegionSelection::levelsObject);
  t.field("energyNeeded", &RegionSelection::energyNeeded);
  t.field("lul", &RegionSelection::lul);
  t.operation("Mission01", &RegionSelection::Mission01);
  t.operation("Mission02", &RegionSelection::Mission02);
  t.operation("Mission03", &RegionSelection::Mission03);
  t.operation("Mission04", &RegionSelection::Mission04);
  t.operation("Mission05", &RegionSelection::Mission05);
  t.operation("Mission06", &RegionSelection::Mission06);
  t.operation("Mission07", &RegionSelection::Mission07);
  t.operation("Mission08", &RegionSelection::Mission08);
  t.operation("Mission09", &RegionSelection::Mission09);
  t.operation("Mission10", &RegionSelection::Mission10);
  t.operation("Mission11", &RegionSelection::Mission11);
  t.operation("Mission12", &RegionSelection::Mission12);
  t.operation("Mission13", &RegionSelection::Mission13);
  t.operation("Mission14", &RegionSelection::Mission14);
  t.operation("Mission15", &RegionSelection::Mission15);
  t.operation("Mission16", &RegionSelection::Mission16);
  t.operation("Mission17", &RegionSelection::Mission17);
  t.operation("Mission18", &RegionSelection::Mission18);
  t.operation("Mission19", &RegionSelection::Mission19);
  t.operation("Mission20", &RegionSelection::Mission20);
  t.operation("Mission21", &RegionSelection::Mission21);
  t.operation("Mission22", &RegionSelection::Mission22);
  t.operation("Mission23", &RegionSelection::Mission23);
  t.operation("Mission24", &RegionSelection::Mission24);
  t.operation("Mission25", &RegionSelection::Mission25);
  t.operation("Mission26", &RegionSelection::Mission26);
  t.operation("Mission27", &RegionSelection::Mission27);
  t.operation("Mission28", &RegionSelection::Mission28);
  t.operation("Mission29", &RegionSelection::Mission29);
  t.operation("Mission30", &RegionSelection::Mission30);
  t.operation("StartMissionButton", &RegionSelection::StartMissionButton);
  t.operation("EnergyBack", &RegionSelection::EnergyBack);
  t.operation("Backbutton", &RegionSelection::Backbutton);
  t.operation("MissionLockPrefs", &RegionSelection::MissionLockPrefs);
  t.operation("MissionHandlerChapter1", &RegionSelection::MissionHandlerChapter1);
})

platform::ProfileStore& RegionSelection::profile() const { return *engine().services().profile; }

// Reads the field at the time of the call. The result is nullptr both for a number out of range
// and for a tile that is not set, so callers have one test to make.
platform::Image* RegionSelection::tile(int n) const {
  return n >= 1 && n <= kMissions ? this->*kTiles[n - 1] : nullptr;
}

// Mission 1 falls outside the range here and gives nullptr; subtracting 2 turns mission 2 into
// entry 0.
platform::SceneObject* RegionSelection::lock(int n) const {
  return n >= 2 && n <= kMissions ? this->*kLocks[n - 2] : nullptr;
}

// Mission 1 needs no key. Any other is open only when its key, such as "mission12", holds exactly
// 1; the number itself is not checked against the mission count.
bool RegionSelection::unlocked(const platform::ProfileStore& profile, int n) {
  if (n == 1) return true;
  return profile.getInt("mission" + std::to_string(n)) == 1;
}

// The tiles' numbers and titles come from the mission table.
void RegionSelection::awake() {
  // The result of find is used without a test, so kMissions must not exceed the 30 missions in the
  // table. Tiles that are unset or carry no MissionTile are passed over.
  for (int n = 1; n <= kMissions; ++n)
    if (platform::Image* t = tile(n))
      if (auto* label = t->object().getComponent<MissionTile>()) label->show(n, ChapterMissions::find(n)->title);
}

// Runs once per visit of the menu scene, when the board is first shown.
void RegionSelection::start() {
  AdvertCalls::removeBanner(*engine().services().adverts);
  // Lets the next update() scroll the list to the selected mission once.
  lul = false;
  // Replaces whatever value the registered field held before the board started.
  energyNeeded = 1;
  // The board opens on the mission the profile names as next, not on the one picked during an
  // earlier visit.
  selectedMission = profile().getInt("nextmission");
  if (profile().getInt("nextmission") == 1) Mission01();
  // Time scale belongs to the engine and not to this scene, so a slowed or stopped clock would
  // otherwise carry over into the menu.
  engine().time().timeScale = 1.0f;
}

// Both handlers run every frame, so a change in the selection or in an unlock key appears without
// any further call.
void RegionSelection::update() {
  platform::Spinner::turn(loadingImge, kSpinnerStep);
  MissionLockPrefs();
  MissionHandlerChapter1();
}

// Only records the choice and does not ask whether the mission is open; a locked one can be picked
// and read, and the next update() disables its start.
void RegionSelection::selectMission(int n) {
  selectedMission = n;
  profile().setInt("currentmission", n);
}

void RegionSelection::MissionLockPrefs() {
  // An active lock object means locked, so the unlock result is inverted. Counting starts at 2,
  // the first mission that has a lock.
  for (int n = 2; n <= kMissions; ++n)
    if (platform::SceneObject* l = lock(n)) l->setActive(!unlocked(profile(), n));
}

// Brings the board into line with the selected mission; safe to repeat, since apart from the
// scroll position it writes the same values until the selection or a key changes.
void RegionSelection::MissionHandlerChapter1() {
  const int n = selectedMission;
  const ChapterMission* mission = ChapterMissions::find(n);
  // A selection outside 1 to 30 leaves the whole board as it was, and showBriefing below depends
  // on this test having passed.
  if (!mission) return;
  showBriefing(n);
  // Needed after a locked mission was selected, because that switched the button off and the
  // branch for missions from 2 up does not run for 1.
  if (n == 1) setInteractable(startMissionButton, true);
  tintTiles(n);
  // Done once per start(). Setting the scrollbar on every frame would pull the list back whenever
  // the player tried to move it.
  if (!lul) {
    if (chutiyapa) chutiyapa->setValue(mission->scrollPosition);
    lul = true;
  }
  if (n >= 2) {
    // The same key decides both the padlock and the button, so the two cannot disagree for the
    // selected mission.
    const bool open = unlocked(profile(), n);
    if (platform::SceneObject* l = lock(n)) l->setActive(!open);
    setInteractable(startMissionButton, open);
  }
}

// Expects a mission that exists; the table row is used without a null test.
void RegionSelection::showBriefing(int n) {
  const ChapterMission* mission = ChapterMissions::find(n);
  setText(missionName, mission->title);
  setText(missionDetails, mission->description);
  setText(mainObjective, mission->objective);
  // Rewards, energy and weapon are the same fixed texts for every mission. They are for display
  // only: the energy check uses energyNeeded and not this text.
  setText(cashReward, "500");
  setText(goldReward, "50");
  setText(energyRequired, "1");
  setText(weaponRequired, "Tier 2 Weapon Required");
}

// Repaints all the tiles, so the one chosen before is dimmed without having to be remembered.
void RegionSelection::tintTiles(int selected) {
  for (int n = 1; n <= kMissions; ++n)
    if (platform::Image* t = tile(n)) t->color = n == selected ? kSelectedTint : kOtherTint;
}

void RegionSelection::StartMissionButton() {
  const int energy = profile().getInt("energy");
  // Too little energy opens the panel and ends here, before anything is stored; EnergyBack closes
  // the panel again.
  if (energy < energyNeeded) {
    if (noEnergyPanel) noEnergyPanel->setActive(true);
    return;
  }
  // Uses the amount read above, so 1 becomes 0. With the demand of 1 set in start(), the stored
  // energy cannot drop below zero.
  profile().setInt("energy", energy - 1);
  if (!ChapterMissions::find(selectedMission)) return;
  // Through the hand-over scene, which goes on to the mission scene.
  SessionState::leveltoload = SceneNames::indexOf(engine(), SceneNames::kMission);
  // The target index is stored before this routine begins, so it is ready when the hand-over scene
  // takes over. The name is copied into a string that the routine owns.
  startRoutine(LoadAsync(std::string(SceneNames::kGateway)));
}

// Takes the scene name by value, since the routine goes on after StartMissionButton has returned.
platform::Routine RegionSelection::LoadAsync(std::string scene) {
  // The overlay goes up before the load is requested, so it covers the board for the whole wait.
  if (loadingPanel) loadingPanel->setActive(true);
  if (loadingImge) loadingImge->setActive(true);
  // The routine keeps its own share of the operation and looks at it once a frame, leaving
  // update() free to turn the spinner meanwhile.
  std::shared_ptr<platform::SceneLoadOperation> op = engine().loadSceneAsync(scene);
  while (!op->isDone) co_await platform::NextFrame();
}

void RegionSelection::EnergyBack() {
  if (noEnergyPanel) noEnergyPanel->setActive(false);
}

// Goes back by swapping two objects within the same scene. No load takes place, so the selected
// mission is kept.
void RegionSelection::Backbutton() {
  AdvertCalls::removeBanner(*engine().services().adverts);
  if (mainObject) mainObject->setActive(true);
  if (levelsObject) levelsObject->setActive(false);
}

}  // namespace game
