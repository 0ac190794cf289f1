/*
 * Matches operation names against the click bindings of each pressable button, in the order
 * componentsOfType gives them. press goes through find and nothing is kept between calls, so each
 * call sees the scene as it is then.
 */
#include "app/autoplay/ButtonPresser.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace app {

platform::Button* ButtonPresser::find(platform::Scene& scene, const std::string& operation) {
  for (platform::Button* button : scene.componentsOfType<platform::Button>()) {
    if (!button->pressable()) continue;
    for (const platform::ButtonBinding& binding : button->onClick)
      if (binding.operation == operation) return button;
  }
  return nullptr;
}

bool ButtonPresser::press(platform::Scene& scene, const std::string& operation) {
  platform::Button* button = find(scene, operation);
  // A null from find gives false; otherwise the button's own answer counts.
  return button && button->press();
}

std::vector<std::string> ButtonPresser::pressableOperations(platform::Scene& scene) {
  std::vector<std::string> out;
  for (platform::Button* button : scene.componentsOfType<platform::Button>()) {
    if (!button->pressable()) continue;
    // A button with two bindings adds two entries and one with none adds nothing, so names can
    // repeat.
    for (const platform::ButtonBinding& binding : button->onClick) out.push_back(binding.operation);
  }
  return out;
}

}  // namespace app
