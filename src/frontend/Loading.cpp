/*
 * Carries the player from one scene to the next. start resets the shared time scale and begins the
 * LoadAsync routine, which copies the operation's progress into a field each frame; fixedUpdate
 * reads that field to fill the bar. The advert service must exist before start.
 */
#include "frontend/Loading.h"

#include <memory>

#include "ads/AdvertCalls.h"
#include "ads/StoreLinks.h"
#include "frontend/MainMenu.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace game {

SNIPER_DEFINE_TYPE(Loading, "Loading", [](auto& t) {
  t.field("progress", &Loading::progress);
  t.field("loadingBar", &Loading::loadingBar);
  t.field("banner", &Loading::banner);
  t.operation("QuorvathAd", &Loading::QuorvathAd);
  t.operation("BelmireAd", &Loading::BelmireAd);
  t.operation("TindralAd", &Loading::TindralAd);
})

int Loading::sceneToLoad(int requested, int sceneCount) {
  // With 6 scenes, 5 is kept, while 6 and -1 both become 0.
  return requested >= 0 && requested < sceneCount ? requested : 0;
}

void Loading::start() {
  banner = false;
  platform::Adverts& adverts = *engine().services().adverts;
  AdvertCalls::offerInterstitial(adverts);
  engine().time().timeScale = 1.0f;
  // Cleared before the routine starts, so the bar does not begin at an old value.
  progress = 0.0f;
  AdvertCalls::offerInterstitial(adverts);
  startRoutine(LoadAsync(sceneToLoad(MainMenu::leveltoload, static_cast<int>(engine().sceneList().size()))));
}

platform::Routine Loading::LoadAsync(int index) {
  // The routine holds its own shared reference, keeping the operation alive across the frames it
  // waits.
  std::shared_ptr<platform::SceneLoadOperation> op = engine().loadSceneAsync(index);
  while (!op->isDone) {
    progress = op->progress;
    co_await platform::NextFrame();
  }
}

void Loading::fixedUpdate() {
  // The flag means the removal has been done, which limits it to one call per visit.
  if (!banner) {
    AdvertCalls::removeBanner(*engine().services().adverts);
    banner = true;
  }
  if (loadingBar) loadingBar->setFillAmount(progress);
}

bool Loading::CheckAppInstallation(const std::string& bundleId) const {
  return StoreLinks::isInstalled(*engine().services().os, bundleId);
}

void Loading::openPage(const char* configKey) {
  StoreLinks::open(*engine().services().config, *engine().services().os, configKey);
}

void Loading::QuorvathAd() { openPage("apps.quorvath.store"); }
void Loading::BelmireAd() { openPage("apps.belmire.store"); }
void Loading::TindralAd() { openPage("apps.tindral.store"); }

}  // namespace game
