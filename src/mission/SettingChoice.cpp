/*
 * The profile key is the only state here: the place in the list is looked up again at each press
 * and each redraw, so a value changed elsewhere is taken up without any syncing.
 */
#include "mission/SettingChoice.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Text.h"

namespace game {

SNIPER_DEFINE_TYPE(SettingChoice, "SettingChoice", [](auto& t) {
  t.field("key", &SettingChoice::key);
  t.field("values", &SettingChoice::values);
  t.field("texts", &SettingChoice::texts);
  t.field("whenMissing", &SettingChoice::whenMissing);
  t.field("otherText", &SettingChoice::otherText);
  t.field("label", &SettingChoice::label);
  t.operation("Next", &SettingChoice::Next);
})

size_t SettingChoice::current() const {
  const platform::ProfileStore* profile = engine().services().profile;
  const int stored = profile ? profile->getInt(key, whenMissing) : whenMissing;
  return size_t(std::find(values.begin(), values.end(), stored) - values.begin());
}

void SettingChoice::Next() {
  platform::ProfileStore* profile = engine().services().profile;
  if (!profile || key.empty() || values.empty()) return;
  size_t at = current();
  if (at == values.size()) at = size_t(std::find(values.begin(), values.end(), whenMissing) - values.begin());
  // With values {50, 75, 100}, a stored 100 is at place 2 and (2 + 1) % 3 leads back to 50. If
  // whenMissing is not listed either, at is still 3 and the press stores the first value.
  profile->setInt(key, values[at < values.size() ? (at + 1) % values.size() : 0]);
  showState();
}

// The panel opens on the stored choice.
void SettingChoice::onEnable() { showState(); }

void SettingChoice::showState() {
  if (!label) return;
  const size_t at = current();
  label->text = at < texts.size() ? texts[at] : otherText;
}

}  // namespace game
