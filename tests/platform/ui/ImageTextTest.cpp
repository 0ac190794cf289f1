// Images keep their fill in 0..1; texts split their colour mark-up into runs
// and show malformed mark-up as written.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using platform::RichText;
using platform::TextRun;
using platform::Vec4;

namespace {

TEST(Widgets, ImageFillIsClampedToZeroToOne) {
  widgettest::WidgetEngine w;
  w.load(R"([{"name": "Bar", "components": [{"type": "Image", "fillAmount": 1.7}]}])");
  auto* bar = w.get<platform::Image>("/Bar");
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);  // clamped when it came to life
  // NaN gets its own case because every ordered comparison with it is false, so a clamp built on
  // comparisons alone could let it through. The expected fill is 0.
  const std::pair<float, float> cases[] = {{0.35f, 0.35f}, {-0.15f, 0}, {1.2f, 1}, {NAN, 0}};
  for (auto [in, expected] : cases) {
    bar->setFillAmount(in);
    EXPECT_FLOAT_EQ(bar->fillAmount, expected) << in;
  }
  bar->fillAmount = -2;  // written straight in: what is drawn still stays in range
  EXPECT_FLOAT_EQ(bar->shownFill(), 0);
}

TEST(Widgets, TextAlignmentReadsAsAGrid) {
  platform::Text t;
  // Values 0 to 8 count through a grid of three columns, row by row: 5 is 3 * 1 + 2, so column 2
  // and row 1. Anything outside, such as 9 or -1, falls back to the middle cell, the same as 4.
  const int cases[][3] = {{0, 0, 0}, {4, 1, 1}, {5, 2, 1}, {6, 0, 2}, {8, 2, 2}, {9, 1, 1}, {-1, 1, 1}};
  for (const auto& c : cases) {
    t.alignment = c[0];
    EXPECT_EQ(t.alignmentColumn(), c[1]) << c[0];
    EXPECT_EQ(t.alignmentRow(), c[2]) << c[0];
  }
}

TEST(Widgets, RichTextSplitsColouredRunsAndKeepsMalformedMarkUp) {
  const Vec4 white(1), orange(1, 165.0f / 255.0f, 0, 1), red(1, 0, 0, 1);
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // A closing tag returns to the colour around it, so in the nested case c is red again after the
  // orange b. Malformed tags stay in the text and do not split it: each of those cases yields one
  // white run. Empty text yields no runs at all.
  const Case cases[] = {
      {"plain", {{"plain", white}}},
      {"Get <color=orange>5</color> gold", {{"Get ", white}, {"5", orange}, {" gold", white}}},
      {"<color=#ff0000>a<color=orange>b</color>c</color>", {{"a", red}, {"b", orange}, {"c", red}}},
      {"<color=orange>open to the end", {{"open to the end", orange}}},
      {"a</color>b", {{"a</color>b", white}}},                     // nothing open
      {"<colour=orange>x</color>", {{"<colour=orange>x</color>", white}}},  // misspelt tag
      {"<color=orangee>x", {{"<color=orangee>x", white}}},        // unknown colour
      {"<color=orange x", {{"<color=orange x", white}}},          // never closed
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RichText::parse(c.text, white), c.runs) << c.text;
  }
  EXPECT_EQ(RichText::plain("<color=orange>10</color> X"), "10 X");
}

TEST(Widgets, RichTextReadsHexColoursWithAlpha) {
  Vec4 c;
  ASSERT_TRUE(RichText::parseColor("#00ff0080", c));
  EXPECT_FLOAT_EQ(c.g, 1);
  // The alpha byte 80 is 128 in decimal, and 128 / 255 is about 0.502, hence the tolerance.
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  // Five digits are the wrong length, and g is not a hex digit.
  EXPECT_FALSE(RichText::parseColor("#00ff0", c));
  EXPECT_FALSE(RichText::parseColor("#gg0000", c));
}

}  // namespace
