// Text layout: wrapping, alignment, colour runs and broken input.
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "render/text/Font.h"
#include "render/text/TextLayout.h"

namespace {

using platform::RichText;
using platform::Vec4;
using render::TextBox;
using render::TextLayout;

// Lays out short marked-up strings with the default font and checks the lines, quads, sizes and
// colours that come back. Text goes through RichText::parse and then TextLayout::layout with a
// pixel size and a box, and a few tests look past the layout at the decoder or the baked atlas.
// The font is loaded on first use and then shared, so the sizes one test bakes are there for the
// next. In the boxes the two numbers after width and height are the alignments: 0 is left or top,
// 1 the middle, 2 right or bottom.
struct TextLayoutTest : ::testing::Test {
  static render::Font& font() {
    static std::unique_ptr<render::Font> f = [] {
      std::string error;
      auto loaded = render::Font::loadDefault(error);
      EXPECT_TRUE(loaded) << error;
      return loaded;
    }();
    return *f;
  }
  render::LaidOutText lay(const std::string& text, TextBox box, int px = 20) {
    return TextLayout::layout(font(), RichText::parse(text, Vec4(1)), px, box);
  }
  // The right edge of the widest line. It starts from 0, so a text without quads measures 0.
  float maxX(const render::LaidOutText& t) {
    float x = 0;
    for (const auto& q : t.quads) x = std::max(x, q.max.x);
    return x;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsWiderThanTheBox) {
  TextBox box{150, 200, 0, 0, true};
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // The space a line breaks at stays on the end of that line, while a newline is dropped. Empty
  // text still gives one line, an empty one.
  const Case cases[] = {
      {"Kill the terrorist near the boiler", {"Kill the terrorist ", "near the boiler"}},
      {"one\ntwo", {"one", "two"}},
      {"Supercalifragilisticexpialidocious", {}},  // checked below: broken, every line fits
      {"", {""}},
  };
  for (const Case& c : cases) {
    const auto laid = lay(c.text, box);
    // No lines listed means the word is too wide for the box: its pieces, joined, must give the
    // word back, with no hyphen added and no letter lost.
    if (!c.lines.empty()) {
      EXPECT_EQ(laid.lines, c.lines) << c.text;
    } else {
      EXPECT_GT(laid.lines.size(), 1u) << c.text;
      std::string joined;
      for (const auto& l : laid.lines) joined += l;
      EXPECT_EQ(joined, c.text);
    }
    EXPECT_LE(laid.size.x, box.width + 0.5f) << c.text;
  }
  // The loop has just shown this text taking two lines in the same box, so one line here comes
  // from the flag alone.
  box.wrap = false;
  EXPECT_EQ(lay("Kill the terrorist near the boiler", box).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AlignsEachLineInsideTheBox) {
  const TextBox left{300, 100, 0, 0, true}, right{300, 100, 2, 2, true}, centre{300, 100, 1, 1, true};
  const auto l = lay("OK", left), r = lay("OK", right), c = lay("OK", centre);
  ASSERT_FALSE(l.quads.empty());
  EXPECT_LT(l.quads.front().min.x, 5);
  // A glyph's ink need not fill its advance, so the edge is met within a few units rather than
  // exactly.
  EXPECT_NEAR(maxX(r), 300, 4);
  EXPECT_NEAR((c.quads.front().min.x + maxX(c)) / 2, 150, 4);
  // Rows: top text sits high, bottom text low, the middle between.
  EXPECT_LT(l.quads.front().min.y, c.quads.front().min.y);
  EXPECT_LT(c.quads.front().min.y, r.quads.front().min.y);
  // y grows downwards from the top of the box: one 20 px line set at the bottom of 100 reaches
  // past 80.
  EXPECT_GT(r.quads.front().max.y, 80);
}

TEST_F(TextLayoutTest, ColourMarkUpColoursItsLettersAndBrokenTagsShowAsText) {
  // Looked up through the same parser, so the test does not depend on the exact shade.
  const Vec4 white(1), orange = [] {
    Vec4 o;
    EXPECT_TRUE(RichText::parseColor("orange", o));
    return o;
  }();
  const auto laid = TextLayout::layout(font(), RichText::parse("a<color=orange>bc</color>d", white), 20,
                                       TextBox{400, 50, 0, 0, true});
  // One quad for each of a, b, c and d; the tags take none.
  ASSERT_EQ(laid.quads.size(), 4u);
  EXPECT_EQ(laid.quads[0].color, white);
  EXPECT_EQ(laid.quads[1].color, orange);
  EXPECT_EQ(laid.quads[2].color, orange);
  EXPECT_EQ(laid.quads[3].color, white);

  // The closing tag has nothing to close, so it stays in the text as well.
  const auto broken = lay("<colr=red>x</color>", TextBox{600, 50, 0, 0, true});
  EXPECT_EQ(broken.lines, std::vector<std::string>{"<colr=red>x</color>"});
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  // Two and three byte sequences: C3 A9 gives (3 << 6) + 0x29 = 0xE9.
  EXPECT_EQ(TextLayout::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
  EXPECT_EQ(TextLayout::decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  // FF cannot begin a character, so it is replaced alone and decoding goes on at the next byte.
  EXPECT_EQ(TextLayout::decodeUtf8("\xFFz"), (std::vector<uint32_t>{0xFFFD, 'z'}));
  // Characters outside the baked ranges draw as the question mark, not nothing.
  const auto laid = lay("\xE4\xB8\xAD", TextBox{100, 50, 0, 0, true});
  EXPECT_EQ(laid.quads.size(), 1u);
}

TEST_F(TextLayoutTest, LargeTextScalesUpTheLargestAtlas) {
  // The ratio of 2 below needs 192 to be twice Font::kMaxPixels, so the two change together.
  const auto big = lay("H", TextBox{800, 400, 0, 0, false}, 192);
  const auto max = lay("H", TextBox{800, 400, 0, 0, false}, render::Font::kMaxPixels);
  ASSERT_EQ(big.quads.size(), 1u);
  EXPECT_EQ(big.font, max.font);
  const float hBig = big.quads[0].max.y - big.quads[0].min.y, hMax = max.quads[0].max.y - max.quads[0].min.y;
  EXPECT_NEAR(hBig / hMax, 2.0f, 0.05f);
}

}  // namespace

namespace {

TEST_F(TextLayoutTest, ShrinksToFitItsBoxButNotBelowTheSmallestSize) {
  struct Case {
    const char* what;
    std::string text;
    TextBox box;
    bool shrinks, fits;
  };
  // shrinkTo is a share of the asked size: 0.5 lets 20 px go down to 10, the floor checked below,
  // and 1 forbids shrinking.
  TextBox narrow{80, 30, 1, 1};
  narrow.shrinkTo = 0.5f;
  TextBox tight = narrow;
  tight.width = 20;
  TextBox fixed = narrow;
  fixed.shrinkTo = 1.0f;
  const Case cases[] = {
      {"a short word fits at its size", "GO", narrow, false, true},
      {"a long word shrinks rather than break", "CHEYATAM200", narrow, true, true},
      {"too long even at the smallest size", "CHEYATAM200", tight, true, false},
      {"a text that may not shrink breaks", "CHEYATAM200", fixed, false, false},
  };
  for (const Case& c : cases) {
    const render::LaidOutText t = lay(c.text, c.box, 20);
    EXPECT_EQ(t.pixelSize < 20, c.shrinks) << c.what;
    EXPECT_GE(t.pixelSize, 10) << c.what;
    EXPECT_EQ(t.fits, c.fits) << c.what;
    if (c.fits) {
      EXPECT_LE(maxX(t), c.box.width + 0.5f) << c.what;
    }
  }
}

TEST_F(TextLayoutTest, IconCodePointsComeFromTheIconFont) {
  const render::LaidOutText t = lay("\xEF\x83\xA7 10", TextBox{400, 40, 0, 1}, 24);  // U+F0E7, the energy bolt
  ASSERT_EQ(t.lines.size(), 1u);
  // The bolt is a glyph of its own, not the '?' of a missing character.
  const render::BakedFont& baked = font().baked(24);
  if (baked.glyphs.count(0xF0E7) == 0) GTEST_SKIP() << "the icon font (fonts-font-awesome) is not installed";
  // Four characters but three quads, as the space draws nothing.
  EXPECT_EQ(t.quads.size(), 3u);
  EXPECT_NE(baked.glyph(0xF0E7).u0, baked.glyph('?').u0);
}

}  // namespace

namespace {

// The atlas keeps only the rows its glyphs reach: every glyph's box must
// still lie inside it and hold its ink, at the smallest, the HUD's and the
// largest sizes.
TEST_F(TextLayoutTest, TheAtlasIsCutBelowItsGlyphsAndKeepsEveryOneWhole) {
  for (int px : {6, 24, 26, 96}) {
    SCOPED_TRACE(px);
    const render::BakedFont& baked = font().baked(px);
    ASSERT_EQ(baked.atlas.size(), size_t(baked.atlasWidth) * size_t(baked.atlasHeight));
    // The message holds because an atlas that was not cut is taken to be square.
    EXPECT_LT(baked.atlasHeight, baked.atlasWidth) << "no rows were left out";
    for (const auto& [codepoint, g] : baked.glyphs) {
      SCOPED_TRACE(codepoint);
      ASSERT_GE(g.v0, 0.0f);
      ASSERT_LE(g.v1, 1.0f);
      ASSERT_LE(g.u1, 1.0f);
      // Back from fractions to texels. Rounding matters: a product just under a whole number would
      // lose a texel if it were cut off.
      const int x0 = int(std::lround(g.u0 * float(baked.atlasWidth))), x1 = int(std::lround(g.u1 * float(baked.atlasWidth)));
      const int y0 = int(std::lround(g.v0 * float(baked.atlasHeight))), y1 = int(std::lround(g.v1 * float(baked.atlasHeight)));
      int ink = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += baked.atlas[size_t(y) * size_t(baked.atlasWidth) + size_t(x)] > 0;
      // Cells of a texel or less either way are let off, as a character such as the space has no
      // ink.
      if (x1 - x0 > 1 && y1 - y0 > 1) {
        EXPECT_GT(ink, 0) << "a glyph without its pixels";
      }
    }
  }
}

}  // namespace
