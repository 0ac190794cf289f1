#include "render/ui/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>

#include "render/ui/HudPictures.h"
#include "render/text/IconFont.h"
#include "render/ui/GamePictures.h"
#include "render/ui/ScopePicture.h"

namespace render {

namespace {

using Coverage = std::function<float(float x, float y)>;  // x, y in -1..1, y up

// Draws a white picture whose alpha is the shape's coverage, sampled 4x4 per
// pixel so edges are smooth.
PixelImage drawCoverage(int size, const Coverage& inside, uint32_t rgb = 0xFFFFFF) {
  PixelImage img(size, size, 0);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float sum = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float x = (float(px) + (float(sx) + 0.5f) / 4.0f) / float(size) * 2.0f - 1.0f;
          const float y = 1.0f - (float(py) + (float(sy) + 0.5f) / 4.0f) / float(size) * 2.0f;
          sum += std::clamp(inside(x, y), 0.0f, 1.0f);
        }
      const auto alpha = uint32_t(std::lround(sum / 16.0f * 255.0f));
      img.set(px, py, rgb << 8 | alpha);
    }
  }
  return img;
}

float disc(float x, float y, float r) { return std::hypot(x, y) <= r ? 1.0f : 0.0f; }

float ring(float x, float y, float inner, float outer) {
  const float d = std::hypot(x, y);
  return d >= inner && d <= outer ? 1.0f : 0.0f;
}

float crosshair(float x, float y, float thickness, float gap) {
  const bool vertical = std::abs(x) <= thickness && std::abs(y) >= gap;
  const bool horizontal = std::abs(y) <= thickness && std::abs(x) >= gap;
  return vertical || horizontal ? 1.0f : 0.0f;
}

float spinner(float x, float y) {
  const float angle = std::atan2(y, x);
  return ring(x, y, 0.62f, 0.92f) * (angle > 0.0f && angle < 1.2f ? 0.0f : 1.0f);
}

// Signed distance to a rounded rectangle of half size (hx, hy) about the
// centre, in texels; negative inside.
float roundedBoxDistance(float x, float y, float hx, float hy, float radius) {
  const float qx = std::abs(x) - (hx - radius), qy = std::abs(y) - (hy - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A nine-slice picture: grey levels by distance from the edge and height,
// sampled 4x4 per texel. `look(d, v)` gives the grey (0..1) at distance d
// inside the edge (texels) and height v (0 top .. 1 bottom); alpha is the
// coverage.
PixelImage drawSliced(int w, int h, float radius, const std::function<float(float d, float v)>& look,
                      uint32_t rgb = 0xFFFFFF) {
  PixelImage img(w, h, 0);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      float cover = 0, grey = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float x = float(px) + (float(sx) + 0.5f) / 4.0f - float(w) / 2;
          const float y = float(py) + (float(sy) + 0.5f) / 4.0f - float(h) / 2;
          const float d = -roundedBoxDistance(x, y, float(w) / 2, float(h) / 2, radius);
          if (d < 0) continue;
          cover += 1;
          grey += look(d, (y + float(h) / 2) / float(h));
        }
      if (cover == 0) continue;
      auto channel = [&](int shift) {
        const float base = float((rgb >> shift) & 0xFFu) / 255.0f;
        return uint32_t(std::lround(std::clamp(base * grey / cover, 0.0f, 1.0f) * 255.0f));
      };
      img.set(px, py, channel(16) << 24 | channel(8) << 16 | channel(0) << 8 | uint32_t(std::lround(cover / 16.0f * 255.0f)));
    }
  return img;
}

// Panels: a dark outline, a light rim, a body a little darker below.
PixelImage panel() {
  return drawSliced(96, 96, 26, [](float d, float v) {
    if (d < 2.0f) return 0.45f;
    if (d < 5.0f) return 1.0f;
    return 0.82f - 0.12f * v;
  });
}

// Buttons: lit from above, a darker lip along the bottom.
PixelImage button() {
  return drawSliced(64, 64, 18, [](float d, float v) {
    if (d < 1.5f) return 0.5f;
    if (v > 0.88f) return 0.62f;
    if (d < 3.5f && v < 0.5f) return 1.0f;
    return 0.97f - 0.17f * v;
  });
}

// List tiles: slate with a light rim, for lists whose code tints the tile
// white when chosen and grey otherwise.
PixelImage tile() {
  return drawSliced(
      64, 64, 14,
      [](float d, float v) {
        if (d < 1.5f) return 0.55f;
        if (d < 3.0f) return 1.6f;
        return 1.05f - 0.2f * v;
      },
      0x4A5668);
}

PixelImage frame() {
  PixelImage img = drawSliced(64, 64, 18, [](float, float) { return 1.0f; });
  // Keep only the outline: clear what lies more than 4 texels inside.
  PixelImage inner = drawSliced(56, 56, 14, [](float, float) { return 1.0f; });
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 56; ++x) {
      const uint32_t a = img.at(x + 4, y + 4) & 0xFFu, b = inner.at(x, y) & 0xFFu;
      img.set(x + 4, y + 4, 0xFFFFFF00u | (a > b ? a - b : 0));
    }
  return img;
}

PixelImage pill() {
  return drawSliced(64, 32, 16, [](float d, float v) { return d < 1.5f ? 0.6f : 1.0f - 0.15f * v; });
}

PixelImage gradient() {
  PixelImage img(4, 64, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 4; ++x) img.set(x, y, 0xFFFFFF00u | uint32_t(255 - y * 4));
  return img;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string spriteFolder) : folder_(std::move(spriteFolder)) {}

NineSlice SpriteLibrary::nineSlice(std::string_view name) {
  if (name == "panel") return {32, 0.5f};
  if (name == "button" || name == "frame" || name == "tile") return {22, 0.5f};
  if (name == "pill" || name == "bar") return {16, 100.0f};  // round ends: the corners take half the height
  return {};
}

bool SpriteLibrary::validName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

bool SpriteLibrary::drawBuiltIn(std::string_view name, PixelImage& out) {
  if (name == "circle" || name == "knob") {
    out = drawCoverage(192, [](float x, float y) { return disc(x, y, 0.98f); });
  } else if (name == "ring") {
    out = drawCoverage(64, [](float x, float y) { return ring(x, y, 0.75f, 0.97f); });
  } else if (name == "spinner") {
    out = drawCoverage(64, spinner);
  } else if (name == "crosshair") {
    out = drawCoverage(64, [](float x, float y) { return crosshair(x, y, 0.04f, 0.2f); });
  } else if (const int look = ScopePicture::lookOf(name); look >= 0) {
    out = ScopePicture::draw(look);
  } else if (HudPictures::paint(name, out)) {
    return true;
  } else if (name == "panel") {
    out = panel();
  } else if (name == "button") {
    out = button();
  } else if (name == "frame") {
    out = frame();
  } else if (name == "tile") {
    out = tile();
  } else if (name == "pill" || name == "bar") {
    out = pill();
  } else if (name.substr(0, 5) == "icon-") {
    return IconFont::draw(IconFont::codepoint(name.substr(5)), 128, out);
  } else if (GamePictures::paint(name, out)) {
    return true;
  } else if (name == "gradient") {
    out = gradient();
  } else {
    return false;
  }
  return true;
}

const PixelImage* SpriteLibrary::find(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();

  std::unique_ptr<PixelImage> picture;
  if (validName(name)) {
    if (!folder_.empty()) {
      const std::filesystem::path file = std::filesystem::path(folder_) / (name + ".png");
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) {
        auto loaded = std::make_unique<PixelImage>();
        std::string error;
        if (PixelImage::loadPng(file.string(), *loaded, error))
          picture = std::move(loaded);
        else
          problems_ += error + "\n";
      }
    }
    if (!picture) {
      auto drawn = std::make_unique<PixelImage>();
      if (drawBuiltIn(name, *drawn)) picture = std::move(drawn);
    }
  } else {
    problems_ += "sprite name refused (not a plain file name): " + name + "\n";
  }
  return cache_.emplace(name, std::move(picture)).first->second.get();
}

float SpriteLibrary::opaqueBeyond(const std::string& name) {
  if (auto it = opaqueBeyond_.find(name); it != opaqueBeyond_.end()) return it->second;
  const PixelImage* picture = find(name);
  return opaqueBeyond_.emplace(name, picture ? opaqueBeyond(*picture) : 0.0f).first->second;
}

float SpriteLibrary::opaqueBeyond(const PixelImage& picture) {
  const int w = picture.width(), h = picture.height();
  if (w < 8 || h < 8) return 0.0f;
  // The farthest pixel that is not solid, measured on the unit circle the
  // picture is stretched over.
  float farthest = 0.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if ((picture.at(x, y) & 0xFFu) == 0xFFu) continue;
      const float nx = (float(x) + 0.5f) / float(w) * 2.0f - 1.0f, ny = (float(y) + 0.5f) / float(h) * 2.0f - 1.0f;
      farthest = std::max(farthest, nx * nx + ny * ny);
    }
  // Three texels of slack: a magnified picture blends the texels round each sample.
  const float radius = std::sqrt(farthest) + 6.0f / float(std::min(w, h));
  return radius < 1.0f ? radius : 0.0f;
}

PlainEdge SpriteLibrary::plainBeyond(const std::string& name) {
  if (auto it = plainBeyond_.find(name); it != plainBeyond_.end()) return it->second;
  const PixelImage* picture = find(name);
  return plainBeyond_.emplace(name, picture ? plainBeyond(*picture) : PlainEdge{}).first->second;
}

PlainEdge SpriteLibrary::plainBeyond(const PixelImage& picture) {
  const int w = picture.width(), h = picture.height();
  if (w < 8 || h < 8) return {};
  const uint32_t corner = picture.at(0, 0);
  if ((corner & 0xFFu) != 0xFFu) return {};
  float farthest = 0.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (picture.at(x, y) == corner) continue;
      const float nx = (float(x) + 0.5f) / float(w) * 2.0f - 1.0f, ny = (float(y) + 0.5f) / float(h) * 2.0f - 1.0f;
      farthest = std::max(farthest, nx * nx + ny * ny);
    }
  // The same slack as opaqueBeyond: a magnified picture blends the texels round each sample.
  const float radius = std::sqrt(farthest) + 6.0f / float(std::min(w, h));
  return radius < 1.0f ? PlainEdge{radius, corner} : PlainEdge{};
}

const std::vector<PicturePart>& SpriteLibrary::shownParts(const std::string& name) {
  if (auto it = shownParts_.find(name); it != shownParts_.end()) return it->second;
  const PixelImage* picture = find(name);
  std::vector<PicturePart> parts = picture ? shownParts(*picture) : std::vector<PicturePart>{{{{0, 0}, {1, 1}}}};
  return shownParts_.emplace(name, std::move(parts)).first->second;
}

namespace {

// What a cell of a picture is made of, counting the texels next to it that
// a linear filter blends in at its edges.
struct CellLook {
  enum Kind { kClear, kMixed, kSolid, kVignette } kind = kClear;
  uint32_t color = 0;  // kSolid only
  bool sameAs(const CellLook& o) const { return kind == o.kind && (kind != kSolid || color == o.color); }
};

// Whether a texel is the scope's vignette alone: black at its alpha for the
// distance, give or take the rounding of its 4 x 4 samples.
bool vignetteTexel(const PixelImage& picture, int x, int y, uint32_t texel) {
  if ((texel & 0xFFFFFF00u) != 0) return false;
  const float nx = (float(x) + 0.5f) / float(picture.width()) * 2.0f - 1.0f;
  const float ny = (float(y) + 0.5f) / float(picture.height()) * 2.0f - 1.0f;
  const float want = ScopePicture::vignette(std::sqrt(nx * nx + ny * ny)) * 255.0f;
  return std::abs(float(texel & 0xFFu) - want) <= 2.0f;
}

CellLook lookOf(const PixelImage& picture, int x0, int y0, int x1, int y1) {
  const uint32_t first = picture.at(x0, y0);
  bool clear = true, uniform = (first & 0xFFu) == 0xFFu, vignette = true;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t texel = picture.at(x, y);
      clear = clear && (texel & 0xFFu) == 0;
      uniform = uniform && texel == first;
      vignette = vignette && vignetteTexel(picture, x, y, texel);
      if (!clear && !uniform && !vignette) return {CellLook::kMixed};
    }
  if (clear) return {CellLook::kClear};
  if (uniform) return CellLook{CellLook::kSolid, first};
  return {vignette ? CellLook::kVignette : CellLook::kMixed};
}

}  // namespace

std::vector<PicturePart> SpriteLibrary::shownParts(const PixelImage& picture) {
  constexpr int kCells = 64;
  if (picture.width() < kCells * 4 || picture.height() < kCells * 4) return {{{{0, 0}, {1, 1}}}};  // too small to be worth cutting
  bool clearSomewhere = false, solidSomewhere = false;
  std::vector<PicturePart> parts = cut(picture, false, clearSomewhere, solidSomewhere);
  if (!clearSomewhere && !solidSomewhere) return {{{{0, 0}, {1, 1}}}};  // nothing to gain
  return parts;
}

const std::vector<PicturePart>& SpriteLibrary::clearParts(const std::string& name) {
  if (auto it = clearParts_.find(name); it != clearParts_.end()) return it->second;
  const PixelImage* picture = find(name);
  std::vector<PicturePart> parts = picture ? clearParts(*picture) : std::vector<PicturePart>{};
  return clearParts_.emplace(name, std::move(parts)).first->second;
}

std::vector<PicturePart> SpriteLibrary::clearParts(const PixelImage& picture) {
  constexpr int kCells = 64;
  if (picture.width() < kCells * 4 || picture.height() < kCells * 4) return {};
  bool clearSomewhere = false, solidSomewhere = false;
  return cut(picture, true, clearSomewhere, solidSomewhere);
}

std::vector<PicturePart> SpriteLibrary::cut(const PixelImage& picture, bool clear, bool& clearSomewhere,
                                            bool& solidSomewhere) {
  const int w = picture.width(), h = picture.height();
  // Fine cells keep the see-through and solid stretches close to the
  // picture's edges; below 4 texels a side the margins would take over.
  constexpr int kCells = 64;
  auto look = [&](int cx, int cy) {
    const int x0 = std::max(0, cx * w / kCells - 1), x1 = std::min(w, (cx + 1) * w / kCells + 1);
    const int y0 = std::max(0, cy * h / kCells - 1), y1 = std::min(h, (cy + 1) * h / kCells + 1);
    return lookOf(picture, x0, y0, x1, y1);
  };
  std::vector<PicturePart> parts;
  const float step = 1.0f / float(kCells);
  for (int cy = 0; cy < kCells; ++cy) {
    // Runs of cells that look alike along the row, one part each.
    for (int cx = 0; cx < kCells;) {
      const CellLook first = look(cx, cy);
      const int start = cx;
      while (++cx < kCells && look(cx, cy).sameAs(first)) {
      }
      clearSomewhere = clearSomewhere || first.kind == CellLook::kClear;
      solidSomewhere = solidSomewhere || first.kind == CellLook::kSolid;
      if ((first.kind == CellLook::kClear) != clear) continue;
      const PicturePart run{{{float(start) * step, float(cy) * step}, {float(cx) * step, float(cy + 1) * step}},
                            first.kind == CellLook::kSolid,
                            first.color,
                            first.kind == CellLook::kVignette};
      // The same run on the row above grows down instead: fewer, taller
      // rectangles have fewer edges for the rasteriser to walk.
      auto above = std::find_if(parts.begin(), parts.end(), [&](const PicturePart& p) {
        return p.uv.max.y == run.uv.min.y && p.uv.min.x == run.uv.min.x && p.uv.max.x == run.uv.max.x &&
               p.solid == run.solid && p.color == run.color && p.vignette == run.vignette;
      });
      if (above != parts.end())
        above->uv.max.y = run.uv.max.y;
      else
        parts.push_back(run);
    }
  }
  return parts;
}

}  // namespace render
