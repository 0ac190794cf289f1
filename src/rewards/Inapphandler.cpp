/*
 * Switches the store panel between its cash and gold pages by turning scene objects on and off,
 * keeping no state of its own.
 */
#include "rewards/Inapphandler.h"

#include "platform/reflect/TypeBuilder.h"

namespace game {

namespace {
// Objects the scene leaves unset are skipped.
void show(platform::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

SNIPER_DEFINE_TYPE(Inapphandler, "Inapphandler", [](auto& t) {
  t.field("cashRect", &Inapphandler::cashRect);
  t.field("goldRect", &Inapphandler::goldRect);
  t.field("cashSelectedImg", &Inapphandler::cashSelectedImg);
  t.field("cashUnselectedImg", &Inapphandler::cashUnselectedImg);
  t.field("goldSelectedImg", &Inapphandler::goldSelectedImg);
  t.field("goldUnselectedImg", &Inapphandler::goldUnselectedImg);
  t.operation("BuyCashButton", &Inapphandler::BuyCashButton);
  t.operation("BuyGoldButton", &Inapphandler::BuyGoldButton);
})

void Inapphandler::selectTab(bool cash) {
  // Both pages and all four tab images are set on each call, so the result does not depend on
  // which tab was open before.
  show(cashRect, cash);
  show(goldRect, !cash);
  show(cashSelectedImg, cash);
  show(cashUnselectedImg, !cash);
  show(goldSelectedImg, !cash);
  show(goldUnselectedImg, cash);
}

}  // namespace game
