// Floats as text the same with either C++ library: the profile stores floats
// as the shortest text that reads back bit for bit, and the web build's
// library writes and reads them through the C library instead of charconv.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/FloatText.h"

namespace {

using platform::FloatText;

const float kValues[] = {0.0f, -0.0f, 0.1f, 0.3f, 1.0f, 2.5f, -7.25f, 100000.0f, 1234567.0f, 16777216.0f, 1e30f,
                         3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.7071068f, 9.81f};

TEST(FloatText, BothFormsGiveTheShortestTextThatReadsBackBitForBit) {
  for (float v : kValues) {
    SCOPED_TRACE(v);
    const std::string text = FloatText::shortest(v);
    EXPECT_EQ(FloatText::shortestByPrintf(v), text);
    for (const auto& read : {FloatText::parse(text), FloatText::parseByStrtof(text)}) {
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(FloatText::bits(*read), FloatText::bits(v));
    }
  }
  EXPECT_EQ(FloatText::shortest(0.1f), "0.1");
  EXPECT_EQ(FloatText::shortestByPrintf(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_TRUE(std::isnan(*FloatText::parseByStrtof(FloatText::shortestByPrintf(std::nanf("")))));
}

TEST(FloatText, OnlyAWholeNumberIsRead) {
  for (const char* text : {"", " 1", "1 ", "+1", "1.5x", "0x10", "abc", "1,5"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(FloatText::parse(text).has_value());
    EXPECT_FALSE(FloatText::parseByStrtof(text).has_value());
  }
  for (const char* text : {"-2", "1e3", ".5", "inf", "-inf"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(FloatText::parseByStrtof(text).has_value());
    EXPECT_EQ(FloatText::bits(*FloatText::parseByStrtof(text)), FloatText::bits(*FloatText::parse(text)));
  }
}

TEST(FloatText, BitsTellMinusZeroFromZero) {
  EXPECT_NE(FloatText::bits(0.0f), FloatText::bits(-0.0f));
  EXPECT_EQ(FloatText::bits(1.0f), 0x3f800000u);
}

}  // namespace
