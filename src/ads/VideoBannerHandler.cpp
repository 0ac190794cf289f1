/*
 * Registers the panel's fields and button handlers by name for scenes, and keeps a routine going
 * from start() that draws an app number and then lets AdCheckOnTime act on it. The draw happens
 * online or not, so adRandom can move on while the visible panel stays.
 */
#include "ads/VideoBannerHandler.h"

#include "ads/StoreLinks.h"
#include "platform/Engine.h"
#include "platform/clock/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Config.h"
#include "profile/SessionState.h"

namespace game {

SNIPER_DEFINE_TYPE(VideoBannerHandler, "VideoBannerHandler", [](auto& t) {
  t.field("belmire", &VideoBannerHandler::belmire);
  t.field("ospreth", &VideoBannerHandler::ospreth);
  t.field("vantlow", &VideoBannerHandler::vantlow);
  t.field("adRandom", &VideoBannerHandler::adRandom);
  t.operation("Ospreth", &VideoBannerHandler::Ospreth);
  t.operation("Belmire", &VideoBannerHandler::Belmire);
  t.operation("Vantlow", &VideoBannerHandler::Vantlow);
  t.operation("AdCheckOnTime", &VideoBannerHandler::AdCheckOnTime);
})

void VideoBannerHandler::start() { startRoutine(BannerHandler()); }

platform::Routine VideoBannerHandler::BannerHandler() {
  for (;;) {
    platform::Random* random = engine().services().random;
    adRandom = random ? random->range(1, 4) : 1;
    if (SessionState::connectionStatus) AdCheckOnTime();
    co_await platform::Wait(kRotationSeconds);
  }
}

// Draws nothing itself: it uses whatever adRandom holds. The order of entries must match the
// field's numbering, so 2 picks entries[1], ospreth.
void VideoBannerHandler::AdCheckOnTime() {
  struct Entry {
    const char* app;
    platform::SceneObject* panel;
  } const entries[] = {{"belmire", belmire}, {"ospreth", ospreth}, {"vantlow", vantlow}};
  // adRandom starts at 0 and is open to the scene, so it is checked before it becomes an index.
  if (adRandom < 1 || adRandom > 3) return;
  const Entry& drawn = entries[adRandom - 1];
  const std::string id = engine().services().config->text(StoreLinks::appIdKey(drawn.app));
  if (CheckAppInstallation(id)) return;
  showOnly(drawn.panel);
}

// A null argument matches no existing panel and so hides them all.
void VideoBannerHandler::showOnly(platform::SceneObject* shown) {
  for (platform::SceneObject* panel : {belmire, ospreth, vantlow})
    if (panel) panel->setActive(panel == shown);
}

bool VideoBannerHandler::CheckAppInstallation(const std::string& bundleId) const {
  return StoreLinks::isInstalled(*engine().services().os, bundleId);
}

void VideoBannerHandler::openPage(const char* configKey) {
  StoreLinks::open(*engine().services().config, *engine().services().os, configKey);
}

void VideoBannerHandler::Ospreth() { openPage("apps.ospreth.store"); }
// Uses the key panelStore, which StoreLinks::appPageKey does not build.
void VideoBannerHandler::Belmire() { openPage("apps.belmire.panelStore"); }
void VideoBannerHandler::Vantlow() { openPage("apps.vantlow.store"); }

}  // namespace game
