/*
 * Loads a TrueType file and bakes it, one pixel size at a time, into a single-channel atlas with a
 * table of glyph boxes and advances. A fixed set of text code points is packed first, then the
 * icons from a second font into the same atlas. Each baked size is kept, so the packing is paid
 * for once per size. Requested sizes are clamped to the baked range, and scaleFor gives the
 * stretch that makes up for it above the top.
 */
#include "render/text/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "render/text/IconFont.h"

namespace render {

namespace {

// A run of code points starting at first: {0x2018, 6} covers 0x2018 to 0x201D.
struct CodeRange {
  int first, count;
};
// Latin-1 plus the punctuation a game text might hold.
constexpr std::array<CodeRange, 10> kRanges{{{32, 95},
                                              {160, 96},
                                              {0x2013, 2},
                                              {0x2018, 6},
                                              {0x2022, 1},
                                              {0x2026, 1},
                                              {0x20AC, 1},
                                              {0x2190, 4},
                                              {0x2605, 2},
                                              {0x2713, 2}}};

// The icons texts may hold, served by the icon font.
std::vector<int> iconCodepoints() {
  // Names may share a code point; keeping each once avoids packing and counting it twice.
  std::vector<int> cps;
  for (const IconName& n : IconFont::names())
    if (std::find(cps.begin(), cps.end(), int(n.codepoint)) == cps.end()) cps.push_back(int(n.codepoint));
  return cps;
}

int glyphCount() {
  int n = int(iconCodepoints().size());
  for (const CodeRange& r : kRanges) n += r.count;
  return n;
}

// The smallest power-of-two square that holds every glyph with room to spare.
int atlasSizeFor(int pixelSize) {
  // At 24 px a cell is 32 wide and each glyph claims 1,228.8 pixels. The 210 text glyphs need
  // 258,048 and would fit a side of 512 (262,144); four icons more push the side to 1,024.
  const double cell = pixelSize * 1.25 + 2;
  const double area = cell * cell * glyphCount() * 1.2;
  int size = 128;
  while (double(size) * size < area) size *= 2;
  return size;
}

}  // namespace

// A code point that was not baked is shown as '?', so the font must hold that one: at() throws if
// it is absent.
const Glyph& BakedFont::glyph(uint32_t codepoint) const {
  if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
  return glyphs.at('?');
}

struct Font::Impl {
  // stb_truetype keeps a pointer into these bytes instead of a copy, so they must stay unchanged
  // as long as info is used.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  // The icon font, when installed: code points the text font lacks come from it.
  const std::vector<unsigned char>* icons = nullptr;
  stbtt_fontinfo iconInfo{};
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr can only delete Impl where its type is complete.
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font " + path;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file gets -1 directly, so stb_truetype is not handed an empty buffer. Index 0 takes
  // the first font of a collection.
  const int offset = impl->ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->ttf.data(), offset)) {
    error = "not a TrueType font: " + path;
    return nullptr;
  }
  const std::vector<unsigned char>& icons = IconFont::fontData();
  // A failure here is not an error: icons stays null and baking goes on with text alone.
  if (!icons.empty() && stbtt_InitFont(&impl->iconInfo, icons.data(), stbtt_GetFontOffsetForIndex(icons.data(), 0)))
    impl->icons = &icons;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::unique_ptr<Font> Font::loadDefault(std::string& error) {
  // The system's DejaVu (the package depends on fonts-dejavu-core), where each distribution puts it.
  static const char* const kPlaces[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
  };
  std::string firstError;
  for (const char* place : kPlaces) {
    std::string e;
    if (auto font = load(place, e)) return font;
    // When every place fails, the message is the one for the first path tried.
    if (firstError.empty()) firstError = e;
  }
  error = firstError + " (install fonts-dejavu-core)";
  return nullptr;
}

float Font::scaleFor(int pixelSize) {
  const int clamped = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  // A request for twice kMaxPixels gives 2. Below kMinPixels the result is still 1, so such text
  // comes out at kMinPixels.
  return pixelSize > kMaxPixels ? float(pixelSize) / float(clamped) : 1.0f;
}

const BakedFont& Font::baked(int pixelSize) {
  const int size = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  if (auto it = baked_.find(size); it != baked_.end()) return *it->second;

  auto font = std::make_unique<BakedFont>();
  font->pixelSize = size;
  const int side = atlasSizeFor(size);
  font->atlas.assign(size_t(side) * size_t(side), 0);

  // Sized for the icons too, though only the ranges fill it; the spare entries stay zero and do
  // not affect the row count below.
  std::vector<stbtt_packedchar> packed(static_cast<size_t>(glyphCount()));
  std::vector<stbtt_pack_range> ranges;
  size_t at = 0;
  for (const CodeRange& r : kRanges) {
    stbtt_pack_range range{};
    range.font_size = float(size);
    range.first_unicode_codepoint_in_range = r.first;
    range.num_chars = r.count;
    // stb_truetype writes through this pointer later, so packed must not be resized before the
    // packing is done.
    range.chardata_for_range = &packed[at];
    ranges.push_back(range);
    at += size_t(r.count);
  }
  stbtt_pack_context pack{};
  // A stride of 0 means tightly packed rows, and the padding of 1 keeps neighbouring glyphs from
  // bleeding into each other when filtered.
  stbtt_PackBegin(&pack, font->atlas.data(), side, side, 0, 1, nullptr);
  stbtt_PackFontRanges(&pack, impl_->ttf.data(), 0, ranges.data(), int(ranges.size()));
  std::vector<int> icons = iconCodepoints();
  std::vector<stbtt_packedchar> iconPacked(icons.size());
  if (impl_->icons) {
    stbtt_pack_range range{};
    // The icons sit a little smaller than the letters, on the same baseline.
    range.font_size = float(size) * 0.9f;
    // With this list set, stb_truetype takes the code points from it instead of from a consecutive
    // run.
    range.array_of_unicode_codepoints = icons.data();
    range.num_chars = int(icons.size());
    range.chardata_for_range = iconPacked.data();
    stbtt_PackFontRanges(&pack, impl_->icons->data(), 0, &range, 1);
  }
  stbtt_PackEnd(&pack);

  // The square is sized to be sure the glyphs fit, and they fill only its
  // top rows (64 of 1,024 at the HUD's 24 px): the rows below them are
  // dropped, or the atlas and its texture would be a megabyte each.
  int rows = 0;
  for (const stbtt_packedchar& p : packed) rows = std::max(rows, int(p.y1));
  for (const stbtt_packedchar& p : iconPacked) rows = std::max(rows, int(p.y1));
  font->atlasWidth = side;
  // Leaves at least one spare row and rounds up to a multiple of 8: 61 rows become 64, 64 become
  // 72, and none at all still gives 8.
  font->atlasHeight = std::clamp((rows + 1 + 7) / 8 * 8, 8, side);
  // Rows lie one after another and the width is unchanged, so shortening the vector cuts off only
  // the bottom ones.
  font->atlas.resize(size_t(side) * size_t(font->atlasHeight));
  font->atlas.shrink_to_fit();

  // The v scale uses the cut height, so it can only be worked out after the rows are dropped.
  const float inv = 1.0f / float(side), invV = 1.0f / float(font->atlasHeight);
  at = 0;
  for (const CodeRange& r : kRanges) {
    for (int i = 0; i < r.count; ++i, ++at) {
      const uint32_t cp = uint32_t(r.first + i);
      // Index 0 means the font has no such glyph. Skipping it leaves the code point free for an
      // icon or the '?' fallback, while the loop header still advances at in step with packed. The
      // space is exempt so that its advance is kept.
      if (cp != ' ' && stbtt_FindGlyphIndex(&impl_->info, int(cp)) == 0) continue;  // the font lacks it
      const stbtt_packedchar& p = packed[at];
      Glyph g;
      g.x0 = p.xoff;
      g.y0 = p.yoff;
      g.x1 = p.xoff2;
      g.y1 = p.yoff2;
      g.u0 = p.x0 * inv;
      g.v0 = p.y0 * invV;
      g.u1 = p.x1 * inv;
      g.v1 = p.y1 * invV;
      g.advance = p.xadvance;
      font->glyphs.emplace(cp, g);
    }
  }

  for (size_t i = 0; impl_->icons && i < icons.size(); ++i) {
    if (stbtt_FindGlyphIndex(&impl_->iconInfo, icons[i]) == 0) continue;
    const stbtt_packedchar& p = iconPacked[i];
    // emplace does not overwrite, so where both fonts hold a code point the text font's glyph
    // stays.
    font->glyphs.emplace(uint32_t(icons[i]), Glyph{p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 * inv, p.y0 * invV,
                                                   p.x1 * inv, p.y1 * invV, p.xadvance});
  }

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, float(size));
  // Whole pixels keep lines of text on the pixel grid; descent is normally negative, as it is
  // measured up from the baseline.
  font->ascent = std::round(float(ascent) * scale);
  font->descent = std::round(float(descent) * scale);
  font->lineGap = std::round(float(lineGap) * scale);
  // Each size sits behind its own pointer, so references handed out earlier stay good as more
  // sizes are added.
  return *baked_.emplace(size, std::move(font)).first->second;
}

float Font::kerning(const BakedFont& font, uint32_t left, uint32_t right) const {
  // Icons come from another font, so the text font's kerning does not apply to them.
  if (IconFont::isIcon(left) || IconFont::isIcon(right)) return 0;
  // Uses the baked size, so the result is in atlas pixels, before any stretch from scaleFor.
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, float(font.pixelSize));
  return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right))) * scale;
}

}  // namespace render
