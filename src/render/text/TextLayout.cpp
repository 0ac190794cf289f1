/*
 * Turns coloured UTF-8 runs into positioned glyph quads inside a box. The runs are decoded into
 * one flat list of characters, a LineBreaker splits that into lines, and layoutAt places the lines
 * and judges whether they fit. If they do not, the whole process is repeated at a smaller size.
 * The result points at an atlas owned by the Font, so the Font must outlive it.
 */
#include "render/text/TextLayout.h"

#include <cmath>

namespace render {

namespace {

struct Char {
  uint32_t cp;
  platform::Vec4 color;
};

struct Line {
  std::vector<Char> chars;
  float width = 0;  // without trailing spaces
};

// The inverse of decodeUtf8, picking the length by value: 0x20AC takes the three-byte branch and
// becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Fills one line at a time in current_, with its running width in width_. It serves a single
// split, which moves the finished lines out.
class LineBreaker {
 public:
  LineBreaker(Font& font, const BakedFont& baked, float scale, const TextBox& box)
      : font_(font), baked_(baked), scale_(scale), box_(box) {}

  std::vector<Line> split(const std::vector<Char>& chars) {
    for (const Char& c : chars) {
      if (c.cp == '\n') {
        finishLine();
        continue;
      }
      if (c.cp == '\r') continue;
      add(c);
    }
    // The last line is closed even when it is empty, so empty text gives one line and a trailing
    // newline adds an empty one.
    finishLine();
    return std::move(lines_);
  }
  // Whether a word wider than the box had to be broken between letters.
  bool brokeWord() const { return brokeWord_; }

 private:
  float advance(uint32_t previous, uint32_t cp) const {
    // A previous value of 0 marks the start of a line, where there is nothing to kern against.
    float a = baked_.glyph(cp).advance;
    if (previous) a += font_.kerning(baked_, previous, cp);
    return a * scale_;
  }

  static float measure(Font& font, const BakedFont& baked, float scale, const std::vector<Char>& chars) {
    float w = 0, trimmed = 0;
    uint32_t previous = 0;
    for (const Char& c : chars) {
      w += baked.glyph(c.cp).advance * scale;
      if (previous) w += font.kerning(baked, previous, c.cp) * scale;
      // The width is noted only at characters other than spaces, so trailing spaces do not shift
      // centred or right-aligned lines, while leading ones count.
      if (c.cp != ' ') trimmed = w;
      previous = c.cp;
    }
    return trimmed;
  }

  void add(const Char& c) {
    const uint32_t previous = current_.empty() ? 0 : current_.back().cp;
    const float next = width_ + advance(previous, c.cp);
    // Spaces never wrap and may hang past the edge. The check for an empty line lets a character
    // wider than the box stand alone; without it the wrapping would recurse forever.
    if (box_.wrap && c.cp != ' ' && next > box_.width + 0.01f && !current_.empty()) {
      wrapBefore(c);
      return;
    }
    current_.push_back(c);
    width_ = next;
  }

  // The character does not fit: move the unfinished word to a new line, or
  // break the word itself when it is the only thing on the line.
  void wrapBefore(const Char& c) {
    // Finds where the last word starts. With every character 10 wide and a box of 60, "go home"
    // overflows at the final e: wordStart is 3, "go " is finished, and "hom" is carried over ahead
    // of the e.
    size_t wordStart = current_.size();
    while (wordStart > 0 && current_[wordStart - 1].cp != ' ') --wordStart;
    std::vector<Char> carried;
    if (wordStart > 0) carried.assign(current_.begin() + long(wordStart), current_.end());
    else brokeWord_ = true;
    current_.resize(wordStart > 0 ? wordStart : current_.size());
    finishLine();
    for (const Char& k : carried) add(k);
    add(c);
  }

  void finishLine() {
    Line line;
    line.chars = std::move(current_);
    line.width = measure(font_, baked_, scale_, line.chars);
    lines_.push_back(std::move(line));
    // A moved-from vector has no guaranteed content, so it is cleared before the next line uses
    // it.
    current_.clear();
    width_ = 0;
  }

  Font& font_;
  const BakedFont& baked_;
  float scale_;
  const TextBox& box_;
  std::vector<Line> lines_;
  std::vector<Char> current_;
  float width_ = 0;
  bool brokeWord_ = false;
};

LaidOutText layoutAt(Font& font, const std::vector<Char>& chars, int pixelSize, const TextBox& box) {
  LaidOutText out;
  const BakedFont& baked = font.baked(pixelSize);
  const float scale = Font::scaleFor(pixelSize);
  out.font = &baked;
  out.pixelSize = pixelSize;

  LineBreaker breaker(font, baked, scale, box);
  const std::vector<Line> lines = breaker.split(chars);
  const float lineHeight = baked.lineHeight() * scale;
  const float blockHeight = lineHeight * float(lines.size());
  float blockWidth = 0;
  for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
  out.size = {blockWidth, blockHeight};
  // A line's gap below the last letters may stick out of the box.
  const bool fitsHigh = box.height <= 0 || blockHeight - baked.lineGap * scale <= box.height + lineHeight * 0.25f;
  // A broken word counts as not fitting even if the lines are narrow enough, which makes layout
  // try a smaller size first. A width of 0 or less sets no limit here.
  const bool fitsWide = box.width <= 0 || (!breaker.brokeWord() && blockWidth <= box.width + 0.5f);
  out.fits = fitsHigh && fitsWide;

  // Row 0 is the top, 2 the bottom and other values the middle; columns work the same way. A block
  // taller than the box gets a negative top in the middle and bottom cases and sticks out upwards.
  const float top = box.row == 0 ? 0.0f : box.row == 2 ? box.height - blockHeight : (box.height - blockHeight) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    std::string plain;
    for (const Char& c : line.chars) appendUtf8(plain, c.cp);
    out.lines.push_back(std::move(plain));

    const float left = box.column == 0 ? 0.0f : box.column == 2 ? box.width - line.width : (box.width - line.width) * 0.5f;
    const float baseline = std::round(top + baked.ascent * scale + lineHeight * float(i));
    float pen = std::round(left);
    uint32_t previous = 0;
    for (const Char& c : line.chars) {
      if (previous) pen += font.kerning(baked, previous, c.cp) * scale;
      const Glyph& g = baked.glyph(c.cp);
      if (g.x1 > g.x0 && c.cp != ' ') {
        GlyphQuad q;
        // Only the drawn position is rounded, while pen keeps its fraction, so errors do not add
        // up: advances of 7.4 put glyphs at 0, 7 and 15.
        const float x = std::round(pen);
        q.min = {x + g.x0 * scale, baseline + g.y0 * scale};
        q.max = {x + g.x1 * scale, baseline + g.y1 * scale};
        q.uvMin = {g.u0, g.v0};
        q.uvMax = {g.u1, g.v1};
        q.color = c.color;
        out.quads.push_back(q);
      }
      pen += g.advance * scale;
      previous = c.cp;
    }
  }
  return out;
}

}  // namespace

std::vector<uint32_t> TextLayout::decodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = uint8_t(text[i]);
    // The lead byte's high bits tell how many bytes follow, or -1 for a byte that cannot start a
    // sequence. E2 82 AC has two to follow and builds up 0x2, 0x82, 0x20AC.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra <= 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
    bool ok = extra >= 0 && i + size_t(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = uint8_t(text[i + size_t(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped after an error, so a valid character right behind a broken
      // sequence is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

LaidOutText TextLayout::layout(Font& font, const std::vector<platform::TextRun>& runs, int pixelSize, const TextBox& box) {
  std::vector<Char> chars;
  for (const platform::TextRun& run : runs)
    for (uint32_t cp : decodeUtf8(run.text)) chars.push_back({cp, run.color});
  // Smaller and smaller until the text fits its box, down to the smallest
  // size allowed, which is used whether it fits or not.
  const int smallest = std::max(Font::kMinPixels, int(std::ceil(float(pixelSize) * std::min(box.shrinkTo, 1.0f))));
  // Steps are a twelfth of the size, at least 1. From 48 with shrinkTo 0.8 the smallest is 39, and
  // the sizes tried are 48, 44, 41 and 39. Each size new to the font bakes another atlas, which is
  // then kept.
  for (int size = pixelSize;; size -= std::max(1, size / 12)) {
    LaidOutText out = layoutAt(font, chars, std::max(size, smallest), box);
    if (out.fits || size <= smallest) return out;
  }
}

}  // namespace render
