// The loading scene ("loading"): on the way in it offers an interstitial
// twice, sets the time scale back to 1 (a mission may have frozen or slowed
// it), then loads the scene held in MainMenu::leveltoload asynchronously and
// fills the progress bar. The banner left over from the previous screen goes
// on the first physics step. Its store-link buttons open sibling apps' pages
// without a connection check. Depends on the engine core, the advert, OS and
// configuration services and the main menu's shared fields.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Image;
}

namespace game {

class Loading : public platform::Component {
  SNIPER_COMPONENT(Loading)
 public:
  float progress = 0.0f;
  platform::Image* loadingBar = nullptr;
  bool banner = false;

  void start() override;
  void fixedUpdate() override;

  void QuorvathAd();
  void BelmireAd();
  void TindralAd();
  bool CheckAppInstallation(const std::string& bundleId) const;

  // The scene actually loaded for a requested index: a request that names
  // no scene of the build goes back to the main menu instead of failing.
  static int sceneToLoad(int requested, int sceneCount);

 private:
  platform::Routine LoadAsync(int index);
  void openPage(const char* configKey);
};

}  // namespace game
