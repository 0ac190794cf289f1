// The upgrade panel of the 3D armory: four upgrade kinds (damage, range,
// stability, zoom) with a row of five level pips each, a highlight and an
// increase text, and a selection box that glides to the chosen kind. It
// shows rifle 1's levels only and charges nothing.
// Depends on the engine core, the UI widgets, the profile store and the keyboard input.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class ProfileStore;
class Text;
}  // namespace platform

namespace game {

class WeaponsUpgrasHandler : public platform::Component {
  SNIPER_COMPONENT(WeaponsUpgrasHandler)
 public:
  static constexpr int kKinds = 4;
  static constexpr int kPips = 5;
  static constexpr float kArriveDistance = 1.0f;

  int selectedUpgrade = 1;
  platform::SceneObject* damageSelected = nullptr;
  platform::SceneObject* rangeSelected = nullptr;
  platform::SceneObject* stabilitySelected = nullptr;
  platform::SceneObject* zoomSelected = nullptr;
  platform::SceneObject* firstPoint = nullptr;
  platform::SceneObject* secondPoint = nullptr;
  platform::SceneObject* thirdPoint = nullptr;
  platform::SceneObject* fourthPoint = nullptr;
  platform::SceneObject* selectionBox = nullptr;
  platform::Text* increasedDamage = nullptr;
  platform::Text* increasedRange = nullptr;
  platform::Text* increasedStability = nullptr;
  platform::Text* increasedZoom = nullptr;
  std::vector<platform::SceneObject*> damageImages;
  std::vector<platform::SceneObject*> rangeImages;
  std::vector<platform::SceneObject*> stabilityImages;
  std::vector<platform::SceneObject*> zoomImages;
  bool move = false;
  float speed = 1.0f;
  // Left as the scene set them.
  platform::Text* currentDamage = nullptr;
  platform::Text* currentRange = nullptr;
  platform::Text* currentStability = nullptr;
  platform::Text* currentZoom = nullptr;

  void start() override;
  void update() override;

  void DamageButton() { choose(1); }
  void RangeButton() { choose(2); }
  void StabilityButton() { choose(3); }
  void ZoomButton() { choose(4); }

  void SelectionBoxMovement();
  void UpgradationImagesHandler();
  void ButtonsActivationDelay();

  // Kind 1..4: its highlight shown, the other three hidden.
  void highlightKind(int kind);
  // The profile key of kind 1..4 ("gun1damage" ...), or nullptr.
  static const char* levelKey(int kind);
  // The upgrade kind a list entry stands for, by its name; 0 for any other.
  static int kindOfEntry(const std::string& name);

  float lastDistance() const { return distance; }

 private:
  platform::ProfileStore& profile() const;
  void choose(int kind);
  platform::SceneObject* targetPoint(int kind) const;
  platform::SceneObject* highlight(int kind) const;
  platform::Text* increaseText(int kind) const;
  const std::vector<platform::SceneObject*>& pips(int kind) const;

  float distance = 0.0f;
};

}  // namespace game
