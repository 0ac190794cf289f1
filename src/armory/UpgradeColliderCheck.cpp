/*
 * Turns physics contacts into a choice of upgrade kind: start makes sure the collider's object has
 * a body, and onTrigger passes a recognised entry on to the panel. The panel holds the result;
 * nothing is kept here.
 */
#include "armory/UpgradeColliderCheck.h"

#include "armory/WeaponsUpgrasHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(UpgradeColliderCheck, "UpgradeColliderCheck", [](auto& t) {
  t.field("upgradeScript", &UpgradeColliderCheck::upgradeScript);
  t.field("thisCollider", &UpgradeColliderCheck::thisCollider);
  t.operation("EnablingCollider", &UpgradeColliderCheck::EnablingCollider);
  t.operation("DisablingCollider", &UpgradeColliderCheck::DisablingCollider);
})

// The trigger needs a body of its own for the world to report entries into
// it; without gravity it stays where the panel put it.
void UpgradeColliderCheck::start() {
  if (!thisCollider) return;
  platform::SceneObject& o = thisCollider->object();
  platform::Rigidbody* body = o.getComponent<platform::Rigidbody>();
  // A body already on the object is reused, so one set up beforehand keeps its other settings.
  if (!body) body = o.addComponent<platform::Rigidbody>();
  body->useGravity = false;
}

void UpgradeColliderCheck::onTrigger(const platform::Contact& contact) {
  if (!upgradeScript || !contact.other) return;
  const int kind = WeaponsUpgrasHandler::kindOfEntry(contact.other->name());
  // Kind 0 means the name is no list entry, so other objects crossing the box leave the choice
  // alone.
  if (!kind) return;
  upgradeScript->selectedUpgrade = kind;
  upgradeScript->move = true;
  upgradeScript->highlightKind(kind);
}

void UpgradeColliderCheck::EnablingCollider() {
  if (thisCollider) thisCollider->setEnabled(true);
}

void UpgradeColliderCheck::DisablingCollider() {
  if (thisCollider) thisCollider->setEnabled(false);
}

}  // namespace game
