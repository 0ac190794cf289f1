// An RGBA8 picture in memory, top row first: what a screenshot reads back
// from the GPU and what a sprite file loads into. Saves and loads PNG
// through stb and compares two pictures for the reference-image tests.
// Depends on nothing but the standard library and stb.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct ImageDifference {
  bool sameSize = false;
  int maxChannelDelta = 0;     // largest difference of one channel, 0..255
  double meanChannelDelta = 0;  // over every channel of every pixel
  // Over the colour channels of the pixels within the tolerance (the rest
  // are counted in differingPixels): the mean of (a - b), near 0 where the
  // pictures differ by rounding here and there and the size of the shift
  // when a picture is lighter or darker as a whole; and the mean of |a - b|.
  double meanColourShift = 0;
  double meanColourDelta = 0;
  double differingPixels = 0;   // share of pixels with any channel off by more than the tolerance used
};

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, uint32_t rgba = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }

  // 0xRRGGBBAA.
  uint32_t at(int x, int y) const;
  void set(int x, int y, uint32_t rgba);

  // GL reads bottom row first; this turns such a picture the right way up.
  void flipVertically();

  // False with a message on failure; the picture is left unchanged.
  bool savePng(const std::string& path, std::string& error) const;
  static bool loadPng(const std::string& path, PixelImage& out, std::string& error);

  // Pixels whose channels all lie within `tolerance` count as equal.
  static ImageDifference compare(const PixelImage& a, const PixelImage& b, int tolerance);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace render
