/*
 * Works out the whole look afresh every frame from the stored region and the static level number,
 * keeping no state of its own, so a change made elsewhere shows on the next update. Flags are
 * written only where they differ from what is wanted.
 */
#include "selection/RegionBoardLook.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/UiRect.h"
#include "selection/LevelsHandler.h"
#include "selection/RegionLevels.h"

namespace game {

SNIPER_DEFINE_TYPE(RegionBoardLook, "RegionBoardLook", [](auto& t) {
  t.field("markers", &RegionBoardLook::markers);
  t.field("shownLooks", &RegionBoardLook::shownLooks);
  t.field("spacing", &RegionBoardLook::spacing);
  t.field("closedPanel", &RegionBoardLook::closedPanel);
  t.field("openOnly", &RegionBoardLook::openOnly);
})

int RegionBoardLook::markersFor(int region) {
  // An unknown region counts as having no levels, which update() treats as closed.
  const Region* r = RegionLevels::region(region);
  return r ? std::min(r->levels, LevelsHandler::kMarkers) : 0;
}

void RegionBoardLook::update() {
  const int region = engine().services().profile->getInt("selectedregion");
  const int count = markersFor(region);
  const bool open = count > 0;
  for (platform::SceneObject* o : openOnly)
    if (o && o->activeSelf() != open) o->setActive(open);
  // The panel is the opposite of open, so equal values mean that it has to be switched.
  if (closedPanel && closedPanel->activeSelf() == open) closedPanel->setActive(!open);
  for (int i = 0; i < int(markers.size()); ++i) {
    platform::SceneObject* marker = markers[size_t(i)];
    if (!marker) continue;
    const bool shown = i < count;
    if (marker->activeSelf() != shown) marker->setActive(shown);
    // Centres the row on x = 0: with 5 markers and a spacing of 80, the first sits at -160 and the
    // last at 160.
    if (auto* rect = marker->getComponent<platform::UiRect>(); rect && shown)
      rect->position.x = (float(i) - float(count - 1) * 0.5f) * spacing;
    if (i < int(shownLooks.size()) && shownLooks[size_t(i)]) {
      const bool current = shown && LevelsHandler::levelNumber == i + 1;
      if (shownLooks[size_t(i)]->activeSelf() != current) shownLooks[size_t(i)]->setActive(current);
    }
    // The train yard is left out because LevelsHandler already marks it each frame.
    if (shown && region != RegionLevels::kTrainYard) markOwnLock(*marker, region, i + 1);
  }
}

// The markers are the train yard's, and the board's own rules lock them by
// the train yard's keys whatever the region; in another region each level
// shows its own lock, so the ship's padlocks never follow the train yard.
void RegionBoardLook::markOwnLock(platform::SceneObject& marker, int region, int n) {
  const bool open = LevelsHandler::unlocked(*engine().services().profile, region, n);
  const bool current = LevelsHandler::levelNumber == n;
  const auto look = [&marker](std::string_view name, bool on) {
    if (platform::SceneObject* o = marker.findChild(name); o && o->activeSelf() != on) o->setActive(on);
  };
  // Exactly one of the three looks is wanted, and a locked level shows its padlock even while it
  // is current.
  look("Selected", open && current);
  look("Unlocked", open && !current);
  look("Locked", !open);
}

}  // namespace game
