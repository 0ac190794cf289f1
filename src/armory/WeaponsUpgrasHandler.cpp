/*
 * Runs the upgrade panel by polling: each frame update moves the selection box towards the point
 * of selectedUpgrade and, while the profile has rifle 1 selected, hides pips according to the
 * stored levels. A button press only sets selectedUpgrade and move; the highlight and the increase
 * text follow once the box is close to its target. Kinds are numbered from 1, and the switch
 * helpers turn a number into the matching scene object. Levels are read from the profile each
 * time, so there is no cached copy to keep in step.
 */
#include "armory/WeaponsUpgrasHandler.h"

#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
struct Kind {
  const char* key;
  std::string_view entry;
};
// Indexed by kind - 1, so the order must match the switches below: damage, range, stability, zoom.
constexpr Kind kKindTable[WeaponsUpgrasHandler::kKinds] = {
    {"gun1damage", "DamageUpgradeUnselected"},
    {"gun1range", "rangeUpgradeUnselected"},
    {"gun1stability", "StabilityUpgradeUnselected"},
    {"gun1zoom", "ZoomUpgradeUnselected"},
};

// Scene references can be unassigned, so null is skipped here and callers need no check.
void show(platform::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

SNIPER_DEFINE_TYPE(WeaponsUpgrasHandler, "WeaponsUpgrasHandler", [](auto& t) {
  t.field("selectedUpgrade", &WeaponsUpgrasHandler::selectedUpgrade);
  t.field("damageSelected", &WeaponsUpgrasHandler::damageSelected);
  t.field("rangeSelected", &WeaponsUpgrasHandler::rangeSelected);
  t.field("stabilitySelected", &WeaponsUpgrasHandler::stabilitySelected);
  t.field("zoomSelected", &WeaponsUpgrasHandler::zoomSelected);
  t.field("firstPoint", &WeaponsUpgrasHandler::firstPoint);
  t.field("secondPoint", &WeaponsUpgrasHandler::secondPoint);
  t.field("thirdPoint", &WeaponsUpgrasHandler::thirdPoint);
  t.field("fourthPoint", &WeaponsUpgrasHandler::fourthPoint);
  t.field("selectionBox", &WeaponsUpgrasHandler::selectionBox);
  t.field("increasedDamage", &WeaponsUpgrasHandler::increasedDamage);
  t.field("increasedRange", &WeaponsUpgrasHandler::increasedRange);
  t.field("increasedStability", &WeaponsUpgrasHandler::increasedStability);
  t.field("increasedZoom", &WeaponsUpgrasHandler::increasedZoom);
  t.field("damageImages", &WeaponsUpgrasHandler::damageImages);
  t.field("rangeImages", &WeaponsUpgrasHandler::rangeImages);
  t.field("stabilityImages", &WeaponsUpgrasHandler::stabilityImages);
  t.field("zoomImages", &WeaponsUpgrasHandler::zoomImages);
  t.field("move", &WeaponsUpgrasHandler::move);
  t.field("speed", &WeaponsUpgrasHandler::speed);
  t.field("distance", &WeaponsUpgrasHandler::distance);
  t.field("currentDamage", &WeaponsUpgrasHandler::currentDamage);
  t.field("currentRange", &WeaponsUpgrasHandler::currentRange);
  t.field("currentStability", &WeaponsUpgrasHandler::currentStability);
  t.field("currentZoom", &WeaponsUpgrasHandler::currentZoom);
  t.operation("DamageButton", &WeaponsUpgrasHandler::DamageButton);
  t.operation("RangeButton", &WeaponsUpgrasHandler::RangeButton);
  t.operation("StabilityButton", &WeaponsUpgrasHandler::StabilityButton);
  t.operation("ZoomButton", &WeaponsUpgrasHandler::ZoomButton);
  t.operation("ButtonsActivationDelay", &WeaponsUpgrasHandler::ButtonsActivationDelay);
})

const char* WeaponsUpgrasHandler::levelKey(int kind) {
  return kind >= 1 && kind <= kKinds ? kKindTable[kind - 1].key : nullptr;
}

// An exact, case-sensitive match; 0 can mean "none" because kinds start at 1.
int WeaponsUpgrasHandler::kindOfEntry(const std::string& name) {
  for (int k = 1; k <= kKinds; ++k)
    if (kKindTable[k - 1].entry == name) return k;
  return 0;
}

platform::ProfileStore& WeaponsUpgrasHandler::profile() const { return *engine().services().profile; }

platform::SceneObject* WeaponsUpgrasHandler::targetPoint(int kind) const {
  switch (kind) {
    case 1: return firstPoint;
    case 2: return secondPoint;
    case 3: return thirdPoint;
    case 4: return fourthPoint;
    default: return nullptr;
  }
}

platform::SceneObject* WeaponsUpgrasHandler::highlight(int kind) const {
  switch (kind) {
    case 1: return damageSelected;
    case 2: return rangeSelected;
    case 3: return stabilitySelected;
    case 4: return zoomSelected;
    default: return nullptr;
  }
}

platform::Text* WeaponsUpgrasHandler::increaseText(int kind) const {
  switch (kind) {
    case 1: return increasedDamage;
    case 2: return increasedRange;
    case 3: return increasedStability;
    case 4: return increasedZoom;
    default: return nullptr;
  }
}

// Returns a reference, so there is no null answer as in the helpers above: a number other than 1
// to 3 gets the zoom row.
const std::vector<platform::SceneObject*>& WeaponsUpgrasHandler::pips(int kind) const {
  switch (kind) {
    case 1: return damageImages;
    case 2: return rangeImages;
    case 3: return stabilityImages;
    default: return zoomImages;
  }
}

// Every visit starts from damage level 0 with damage chosen.
void WeaponsUpgrasHandler::start() {
  profile().setInt("selectedgun", 1);
  profile().setInt("gun1damage", 0);
  selectedUpgrade = 1;
  move = false;
}

void WeaponsUpgrasHandler::update() {
  SelectionBoxMovement();
  if (profile().getInt("selectedgun") == 1) UpgradationImagesHandler();
  if (engine().input().keyDown("space")) profile().setInt("gun1damage", profile().getInt("gun1damage") + 1);
}

void WeaponsUpgrasHandler::choose(int kind) {
  // Only records the request; the next update starts the glide.
  selectedUpgrade = kind;
  move = true;
}

void WeaponsUpgrasHandler::SelectionBoxMovement() {
  platform::SceneObject* target = targetPoint(selectedUpgrade);
  if (!target || !selectionBox) return;
  platform::Transform& box = selectionBox->transform();
  const platform::Vec3 to = target->transform().position();
  const platform::Vec3 from = box.position();
  // Measured in x and y only, so a difference in depth cannot hold back the arrival. It is also
  // taken before this frame's step, so an arrival is noticed one frame after the box gets there.
  distance = glm::length(platform::Vec2(to.x - from.x, to.y - from.y));
  if (move) box.setPosition(platform::math::moveTowards(from, to, speed * engine().time().deltaTime));
  // True on each frame the box rests near its point, so a box that starts there gets its highlight
  // without a press. Arrival does not snap: at distance 0.8 the box takes this frame's step and
  // then stops, perhaps short of the point.
  if (distance <= kArriveDistance) {
    ButtonsActivationDelay();
    move = false;
  }
}

// Pips are only ever hidden here: level L hides pips L to 4; five or more,
// or a negative level, hides none.
void WeaponsUpgrasHandler::UpgradationImagesHandler() {
  for (int kind = 1; kind <= kKinds; ++kind) {
    const int level = profile().getInt(levelKey(kind));
    if (level < 0 || level >= kPips) continue;
    const std::vector<platform::SceneObject*>& row = pips(kind);
    // Negative levels were dropped above, because the cast would turn -1 into a huge index. Level
    // 2 hides entries 2, 3 and 4 and leaves 0 and 1 as they are; a shorter row ends the loop
    // early.
    for (size_t i = static_cast<size_t>(level); i < row.size() && i < static_cast<size_t>(kPips); ++i) show(row[i], false);
  }
}

void WeaponsUpgrasHandler::highlightKind(int kind) {
  // Sets all four in one pass, so the old highlight goes off without the previous kind being
  // remembered.
  for (int k = 1; k <= kKinds; ++k) show(highlight(k), k == kind);
}

// Acts at once and has no timer; the delay is the travel of the box in SelectionBoxMovement.
void WeaponsUpgrasHandler::ButtonsActivationDelay() {
  // selectedUpgrade is a public field, so its range is checked here; a 0 would otherwise turn all
  // the highlights off.
  if (selectedUpgrade < 1 || selectedUpgrade > kKinds) return;
  highlightKind(selectedUpgrade);
  for (int k = 1; k <= kKinds; ++k)
    if (platform::Text* t = increaseText(k)) t->setEnabled(k == selectedUpgrade);
}

}  // namespace game
