// Sliders: the value stays in range (whole when asked), the change event
// fires once per real change with the new value, and the player cannot move
// a slider that is not interactable.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/Slider.h"

using platform::Slider;
using widgettest::WidgetProbe;

namespace {

struct Sliders : ::testing::Test, widgettest::WidgetEngine {
  Slider* slider = nullptr;
  WidgetProbe* probe = nullptr;
  // fields is pasted after the bindings, so it must be empty or start with a comma.
  void loadSlider(const std::string& fields) {
    load(R"([{"name": "Controller", "components": [{"type": "WidgetProbe"}]},
             {"name": "S", "components": [{"type": "Slider", "onValueChanged": [
               {"target": "/Controller", "operation": "Set"}] )" + fields + "}]}]");
    // Every load builds new objects, so both pointers are fetched again; those from an earlier
    // load must not be used.
    slider = get<Slider>("/S");
    probe = get<WidgetProbe>("/Controller");
  }
};

TEST_F(Sliders, SetValueClampsAndRoundsWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float in, expected;
  };
  // Halves round up here, so 28.5 gives 29 while 28.4 gives 28. With whole numbers the result
  // still keeps to the range: 0.2 in 1..3 gives 1. A minimum above the maximum is read as the same
  // range turned round, so 40 in 30..5 gives 30.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},     {0, 1, false, 7, 1},
      {5, 30, false, 4, 5},        {5, 30, false, 31, 30},   {5, 30, true, 28.5f, 29},
      {5, 30, true, 28.4f, 28},    {1, 3, true, 0.2f, 1},    {30, 5, false, 40, 30},  // reversed range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.in);
    loadSlider(R"(, "minValue": )" + std::to_string(c.min) + R"(, "maxValue": )" + std::to_string(c.max) +
               R"(, "wholeNumbers": )" + (c.whole ? "true" : "false"));
    slider->setValue(c.in);
    EXPECT_FLOAT_EQ(slider->value, c.expected);
  }
}

TEST_F(Sliders, TheEventFiresOncePerChangeWithTheNewValue) {
  loadSlider(R"(, "minValue": 5, "maxValue": 30, "value": 30)");
  slider->setValue(12.5f);
  slider->setValue(12.5f);  // no change
  // The comparison is made after clamping: 99 becomes 30, which differs from 12.5 and is reported,
  // while the 30 that follows equals the stored value and is not.
  slider->setValue(99);     // clamps to 30: a change
  slider->setValue(30);     // no change
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Set 12.500000", "Set 30.000000"}));
}

TEST_F(Sliders, ABindingWithItsOwnArgumentPassesThatInstead) {
  load(R"([{"name": "Controller", "components": [{"type": "WidgetProbe"}]},
           {"name": "S", "components": [{"type": "Slider", "onValueChanged": [
             {"target": "/Controller", "operation": "Say", "argument": "moved"},
             {"target": "/Controller", "operation": "Say"}]}]}])");
  // One change runs both bindings in order. The first passes its fixed argument, and the second,
  // having none, receives the new value as text.
  get<Slider>("/S")->setValue(0.5f);
  EXPECT_EQ(get<WidgetProbe>("/Controller")->calls, (std::vector<std::string>{"Say moved", "Say 0.5"}));
}

TEST_F(Sliders, OnlyAnInteractableActiveSliderFollowsThePlayer) {
  loadSlider("");
  slider->interactable = false;
  // slide is the player's way in and reports whether it was accepted, while setValue ignores
  // interactable.
  EXPECT_FALSE(slider->slide(0.5f));
  EXPECT_FLOAT_EQ(slider->value, 0);
  slider->setValue(0.75f);  // code still may
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
  slider->interactable = true;
  find("/S")->setActive(false);
  EXPECT_FALSE(slider->slide(0.25f));
  find("/S")->setActive(true);
  EXPECT_TRUE(slider->slide(0.25f));
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  // The two calls come from setValue(0.75) and the last slide. Neither refused slide fired the
  // event.
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(Sliders, AFileValueOutOfRangeIsBroughtInQuietly) {
  loadSlider(R"(, "minValue": 5, "maxValue": 30, "value": 57)");
  EXPECT_FLOAT_EQ(slider->value, 30);
  // Clamping 57 to 30 on load is not reported as a change, so bindings do not run merely because a
  // scene was loaded.
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Sliders, NormalizedValueMapsTheTrack) {
  loadSlider(R"(, "minValue": 5, "maxValue": 30, "wholeNumbers": true)");
  // Half of the track is 5 + 0.5 * 25 = 17.5, which rounds to 18. Reading back gives (18 - 5) / 25
  // = 0.52 rather than 0.5, as the position is worked out from the rounded value.
  slider->setNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(slider->value, 18);  // 17.5 rounded
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 13.0f / 25.0f);
  // A position beyond the end of the track stops at the maximum.
  slider->setNormalizedValue(2);
  EXPECT_FLOAT_EQ(slider->value, 30);
}

}  // namespace
