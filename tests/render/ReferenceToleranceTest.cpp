// The reference pictures' tolerance against every stored picture: a picture
// made 7 % darker, lighter or more contrasted all over fails, as do a whole
// step lighter everywhere and a quarter of it off by more than the
// per-channel tolerance; what another CPU's rasteriser does (rounding either
// way on every pixel, large differences on fewer than 1 % of them) passes.
// Needs no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace {

// What the picture tests pass to matchesReference (RenderFixture.h says why).
constexpr int kTolerance = 24;
constexpr double kAllowedShare = 0.01;

std::vector<std::string> storedPictures() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rendertest::fixturePath("")))
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The picture with f applied to every colour channel of every pixel (alpha
// kept); f gets the value and the pixel's number.
render::PixelImage changed(const render::PixelImage& in, const std::function<int(int, size_t)>& f) {
  render::PixelImage out = in;
  const size_t pixels = size_t(in.width()) * size_t(in.height());
  uint8_t* p = out.data();
  for (size_t i = 0; i < pixels; ++i)
    for (size_t c = 0; c < 3; ++c) p[i * 4 + c] = uint8_t(std::clamp(f(p[i * 4 + c], i), 0, 255));
  return out;
}

struct Change {
  const char* what;
  bool passes;
  std::function<int(int, size_t)> f;
};

// Pixel numbers run along the rows, so "every 111th pixel" scatters them.
const Change kChanges[] = {
    {"7 % darker all over", false, [](int v, size_t) { return int(std::lround(v * 0.93)); }},
    {"7 % lighter all over", false, [](int v, size_t) { return int(std::lround(v * 1.07)); }},
    {"7 % more contrast", false, [](int v, size_t) { return int(std::lround(128 + (v - 128) * 1.07)); }},
    {"one step lighter on every pixel", false, [](int v, size_t) { return v + 1; }},
    {"a quarter of the pixels off by 25", false, [](int v, size_t i) { return i % 4 == 0 ? v + (v < 128 ? 25 : -25) : v; }},
    {"one step either way, pixel by pixel", true, [](int v, size_t i) { return v + (i % 2 ? 1 : -1); }},
    {"0.9 % of the pixels off by 90 (edges rounded otherwise)", true,
     [](int v, size_t i) { return i % 111 == 0 ? v + (v < 128 ? 90 : -90) : v; }},
    {"both at once", true,
     [](int v, size_t i) { return i % 111 == 0 ? v + (v < 128 ? 90 : -90) : v + (i % 2 ? 1 : -1); }},
};

TEST(ReferenceTolerance, AUniformShiftFailsAndRasterDifferencesPass) {
  const std::vector<std::string> names = storedPictures();
  ASSERT_GE(names.size(), 30u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    render::PixelImage reference;
    std::string error;
    ASSERT_TRUE(render::PixelImage::loadPng(rendertest::fixturePath(name), reference, error)) << error;
    ASSERT_TRUE(rendertest::sameWithinTolerance(reference, reference, kTolerance, kAllowedShare));
    for (const Change& change : kChanges) {
      SCOPED_TRACE(change.what);
      const render::PixelImage picture = changed(reference, change.f);
      EXPECT_EQ(bool(rendertest::sameWithinTolerance(picture, reference, kTolerance, kAllowedShare)), change.passes);
    }
  }
}

}  // namespace
