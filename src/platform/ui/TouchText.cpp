/*
 * Rewrites the neighbouring Text on enabling and on each update.
 */
#include "platform/ui/TouchText.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace platform {

SNIPER_DEFINE_TYPE(TouchText, "TouchText", [](auto& t) { t.field("touchText", &TouchText::touchText); })

void TouchText::apply() {
  Text* text = object().getComponent<Text>();
  if (!text) return;
  // Saved only once, before the first overwrite; a later save could pick up touchText itself.
  if (!kept_) {
    ownText_ = text->text;
    kept_ = true;
  }
  text->text = engine().input().usingTouch() && !touchText.empty() ? touchText : ownText_;
}

}  // namespace platform
