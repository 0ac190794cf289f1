/*
 * Switches one profile key and words its state on a label. The state is read back from the profile
 * at each use, so a press must write before it redraws.
 */
#include "mission/SettingToggle.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Text.h"

namespace game {

SNIPER_DEFINE_TYPE(SettingToggle, "SettingToggle", [](auto& t) {
  t.field("key", &SettingToggle::key);
  t.field("whenMissing", &SettingToggle::whenMissing);
  t.field("label", &SettingToggle::label);
  t.field("onText", &SettingToggle::onText);
  t.field("offText", &SettingToggle::offText);
  t.field("touchOnText", &SettingToggle::touchOnText);
  t.operation("Toggle", &SettingToggle::Toggle);
})

bool SettingToggle::on() const {
  const platform::ProfileStore* profile = engine().services().profile;
  // Any non-zero value counts as on, so a stored 5 flips to 0, and the next press stores 1.
  return (profile ? profile->getInt(key, whenMissing) : whenMissing) != 0;
}

void SettingToggle::Toggle() {
  platform::ProfileStore* profile = engine().services().profile;
  if (!profile || key.empty()) return;
  profile->setInt(key, on() ? 0 : 1);
  showState();
}

// The panel opens on the stored choice.
void SettingToggle::onEnable() { showState(); }

void SettingToggle::showState() {
  if (!label) return;
  const bool touch = engine().input().usingTouch() && !touchOnText.empty();
  const std::string& wording = on() ? (touch ? touchOnText : onText) : offText;
  // This runs every frame, so the text is assigned only when the wording differs.
  if (label->text != wording) label->text = wording;
}

}  // namespace game
