/*
 * Splits marked-up text into coloured runs in one pass, keeping a stack of open colours. Text is
 * held back as a pending literal until a valid tag or the end of the input, then flushed in the
 * colour in force up to there. A tag that fails to parse stays in that literal and so appears as
 * written. plain() reuses the same parser, so both agree on what counts as mark-up.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <utility>

namespace platform {

namespace {

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};

constexpr std::array<NamedColor, 22> kNamed{{
    {"aqua", 0x00ffff},      {"black", 0x000000},  {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},   {"magenta", 0xff00ff},
    {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080},    {"red", 0xff0000},    {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},     {"yellow", 0xffff00},
}};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float channel(unsigned rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xffu) / 255.0f; }

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Drops empty pieces, such as those between adjacent tags, and joins a piece to the previous run
// when the colours are equal, so neighbouring runs always differ in colour.
void appendTo(std::vector<TextRun>& runs, std::string_view piece, const Vec4& color) {
  if (piece.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text += piece;
  } else {
    runs.push_back({std::string(piece), color});
  }
}

}  // namespace

// Writes to out only on success. Names must match exactly, including case.
bool RichText::parseColor(std::string_view desc, Vec4& out) {
  if (!desc.empty() && desc.front() == '#') {
    desc.remove_prefix(1);
    if (desc.size() != 6 && desc.size() != 8) return false;
    // Alpha starts at 1 and is replaced only by the eight-digit form: "#ff8800" gives 1, 136/255,
    // 0, 1.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < desc.size(); i += 2) {
      const int hi = hexDigit(desc[i]), lo = hexDigit(desc[i + 1]);
      if (hi < 0 || lo < 0) return false;
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  for (const NamedColor& n : kNamed) {
    if (n.name == desc) {
      out = {channel(n.rgb, 16), channel(n.rgb, 8), channel(n.rgb, 0), 1.0f};
      return true;
    }
  }
  return false;
}

std::vector<TextRun> RichText::parse(std::string_view text, const Vec4& baseColor) {
  std::vector<TextRun> runs;
  std::vector<Vec4> open;
  auto currentColor = [&] { return open.empty() ? baseColor : open.back(); };
  // Start of the text not yet flushed; it moves only when a tag takes effect.
  size_t literalFrom = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    // Stays 0 unless a tag is accepted, which is how the code below tells mark-up from plain text.
    size_t tagLength = 0;
    if (rest.starts_with(kOpen)) {
      const size_t end = rest.find('>');
      Vec4 c;
      if (end != std::string_view::npos && parseColor(rest.substr(kOpen.size(), end - kOpen.size()), c)) {
        // Must come before the push, because the text ahead of the tag still belongs to the
        // enclosing colour. In "a<color=red>b", the a is flushed in the base colour, then i moves
        // from 1 to 12.
        appendTo(runs, text.substr(literalFrom, i - literalFrom), currentColor());
        open.push_back(c);
        tagLength = end + 1;
      }
    } else if (rest.starts_with(kClose) && !open.empty()) {
      appendTo(runs, text.substr(literalFrom, i - literalFrom), currentColor());
      // Uncovers the enclosing colour, or the base colour once the stack is empty.
      open.pop_back();
      tagLength = kClose.size();
    }
    if (tagLength == 0) {
      ++i;  // not mark-up: the '<' is shown
      continue;
    }
    i += tagLength;
    literalFrom = i;
  }
  appendTo(runs, text.substr(literalFrom), currentColor());
  return runs;
}

std::string RichText::plain(std::string_view text) {
  std::string out;
  // The base colour is arbitrary here, since only the text of the runs is used.
  for (const TextRun& run : parse(text, Vec4(1.0f))) out += run.text;
  return out;
}

}  // namespace platform
