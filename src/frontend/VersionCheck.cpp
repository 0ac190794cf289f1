/*
 * Compares two version numbers every frame and raises a panel while the first is lower and no
 * dismissal is stored; equal numbers show nothing.
 */
#include "frontend/VersionCheck.h"

#include "ads/StoreLinks.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"

namespace game {

SNIPER_DEFINE_TYPE(VersionCheck, "VersionCheck", [](auto& t) {
  t.field("currentVersion", &VersionCheck::currentVersion);
  t.field("newVersion", &VersionCheck::newVersion);
  t.field("versionPanel", &VersionCheck::versionPanel);
  t.operation("ContimueButton", &VersionCheck::ContimueButton);
  t.operation("UpdateButton", &VersionCheck::UpdateButton);
})

void VersionCheck::update() {
  if (currentVersion >= newVersion) return;
  if (engine().services().profile->getInt("versioncheck") == 1) return;
  if (versionPanel) versionPanel->setActive(true);
}

// Hiding the panel is not enough by itself: update would switch it on again in the next frame, so
// the stored flag is what keeps it closed.
void VersionCheck::ContimueButton() {
  if (versionPanel) versionPanel->setActive(false);
  engine().services().profile->setInt("versioncheck", 1);
}

void VersionCheck::UpdateButton() {
  StoreLinks::open(*engine().services().config, *engine().services().os, "store.newerEdition");
}

}  // namespace game
