// The rotating promotion panel: every 4 s of game time it draws one of three
// sibling apps and, while online, shows that app's panel unless the app is
// already installed (then the panel shown before stays). Its buttons open the
// apps' store pages without a connection check. Depends on the engine core,
// the configuration, OS and random services, and the main menu's connection
// flag.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class VideoBannerHandler : public platform::Component {
  SNIPER_COMPONENT(VideoBannerHandler)
 public:
  static constexpr float kRotationSeconds = 4.0f;

  platform::SceneObject* belmire = nullptr;
  platform::SceneObject* ospreth = nullptr;
  platform::SceneObject* vantlow = nullptr;
  int adRandom = 0;  // 1 Belmire, 2 Ospreth, 3 Vantlow

  void start() override;

  void Ospreth();
  void Belmire();
  void Vantlow();
  void AdCheckOnTime();
  bool CheckAppInstallation(const std::string& bundleId) const;

 private:
  platform::Routine BannerHandler();
  void showOnly(platform::SceneObject* shown);
  void openPage(const char* configKey);
};

}  // namespace game
