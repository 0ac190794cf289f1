// The store panel's two tabs, cash and gold: each tab button shows its own
// page of currency packs and marks its tab as selected. The packs are scene
// content with no rule behind them.
// Depends on the engine core only.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class Inapphandler : public platform::Component {
  SNIPER_COMPONENT(Inapphandler)
 public:
  platform::SceneObject* cashRect = nullptr;
  platform::SceneObject* goldRect = nullptr;
  platform::SceneObject* cashSelectedImg = nullptr;
  platform::SceneObject* cashUnselectedImg = nullptr;
  platform::SceneObject* goldSelectedImg = nullptr;
  platform::SceneObject* goldUnselectedImg = nullptr;

  void BuyCashButton() { selectTab(true); }
  void BuyGoldButton() { selectTab(false); }

 private:
  void selectTab(bool cash);
};

}  // namespace game
