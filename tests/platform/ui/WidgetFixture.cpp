/*
 * Registers both probe components with the reflection layer under their own names, so that scene
 * JSON can create them and bindings can find the listed operations by text.
 */
#include "WidgetFixture.h"

#include "platform/reflect/TypeBuilder.h"

namespace widgettest {
SNIPER_DEFINE_TYPE(WidgetProbe, "WidgetProbe", [](auto& t) {
  t.operation("Hit", &WidgetProbe::Hit);
  t.operation("Take", &WidgetProbe::Take);
  t.operation("Set", &WidgetProbe::Set);
  t.operation("Say", &WidgetProbe::Say);
})
SNIPER_DEFINE_TYPE(OtherProbe, "OtherProbe", [](auto& t) { t.operation("Hit", &OtherProbe::Hit); })
}  // namespace widgettest
