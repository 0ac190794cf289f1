// Scroll bars keep their value in 0..1 and tell their bindings of a change.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/Scrollbar.h"

namespace {

TEST(Widgets, ScrollbarClampsAndReportsChanges) {
  widgettest::WidgetEngine w;
  w.load(R"([{"name": "Controller", "components": [{"type": "WidgetProbe"}]},
             {"name": "Bar", "components": [{"type": "Scrollbar", "value": 3, "onValueChanged": [
               {"target": "/Controller", "operation": "Say"}]}]}])");
  auto* bar = w.get<platform::Scrollbar>("/Bar");
  auto* probe = w.get<widgettest::WidgetProbe>("/Controller");
  EXPECT_FLOAT_EQ(bar->value, 1);
  // The bar starts at 1, its file value of 3 having been clamped. Setting -1 moves it to 0 and
  // reports that, so the 0 after it is no change: four calls give three reports, and loading gives
  // none.
  const std::pair<float, float> cases[] = {{0.556f, 0.556f}, {-1, 0}, {0, 0}, {2, 1}};
  for (auto [in, expected] : cases) {
    bar->setValue(in);
    EXPECT_FLOAT_EQ(bar->value, expected) << in;
  }
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say 0.556", "Say 0", "Say 1"}));
  bar->interactable = false;
  // A refused scroll returns false and leaves the value alone.
  EXPECT_FALSE(bar->scroll(0.5f));
  EXPECT_FLOAT_EQ(bar->value, 1);
}

}  // namespace
