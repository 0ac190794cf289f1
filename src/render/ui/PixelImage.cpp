/*
 * Keeps a picture as one tightly packed byte array, four bytes per pixel and row after row, with
 * the size held beside it. Pixel access, flipping, PNG transfer and comparison all compute offsets
 * from that size, so the array must hold exactly width times height times four bytes.
 */
#include "render/ui/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace render {

// Negative sizes become 0, giving an empty picture. The array's size reads width_ and height_,
// which are declared before it and so are set first.
PixelImage::PixelImage(int width, int height, uint32_t rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * size_t(height_) * 4) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) set(x, y, rgba);
}

// No range check: x and y must lie inside the picture. At width 10, pixel (3, 2) starts at byte (2
// * 10 + 3) * 4 = 92.
uint32_t PixelImage::at(int x, int y) const {
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void PixelImage::set(int x, int y, uint32_t rgba) {
  uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  p[0] = uint8_t(rgba >> 24);
  p[1] = uint8_t(rgba >> 16);
  p[2] = uint8_t(rgba >> 8);
  p[3] = uint8_t(rgba);
}

void PixelImage::flipVertically() {
  const size_t row = size_t(width_) * 4;
  std::vector<uint8_t> swap(row);
  // Stops at half the height, or rows would be swapped back; with 5 rows, 0 and 4 then 1 and 3
  // trade places and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* top = &pixels_[size_t(y) * row];
    uint8_t* bottom = &pixels_[size_t(height_ - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
}

bool PixelImage::savePng(const std::string& path, std::string& error) const {
  if (empty()) {
    error = "cannot write " + path + ": the picture is empty";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    error = "cannot write " + path + " (is the folder there and writable?)";
    return false;
  }
  return true;
}

bool PixelImage::loadPng(const std::string& path, PixelImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file holds, which the byte count below relies
  // on.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    error = "cannot read picture " + path + ": " + (why ? why : "unknown reason");
    return false;
  }
  PixelImage image;
  image.width_ = w;
  image.height_ = h;
  image.pixels_.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  out = std::move(image);
  return true;
}

ImageDifference PixelImage::compare(const PixelImage& a, const PixelImage& b, int tolerance) {
  ImageDifference d;
  d.sameSize = a.width_ == b.width_ && a.height_ == b.height_;
  if (!d.sameSize || a.empty()) return d;
  long long sum = 0, colourShift = 0, colourDelta = 0;
  size_t differing = 0;
  const size_t pixelCount = size_t(a.width_) * size_t(a.height_);
  for (size_t i = 0; i < pixelCount; ++i) {
    bool off = false;
    int shift = 0, colour = 0;
    for (size_t c = 0; c < 4; ++c) {
      const int signedDelta = int(a.pixels_[i * 4 + c]) - int(b.pixels_[i * 4 + c]);
      const int delta = std::abs(signedDelta);
      // Signed differences cancel and absolute ones add up: +3 and -3 give shift 0 but colour 6.
      // Alpha is left out of both.
      if (c < 3) shift += signedDelta, colour += delta;
      d.maxChannelDelta = std::max(d.maxChannelDelta, delta);
      sum += delta;
      off = off || delta > tolerance;
    }
    // A pixel beyond the tolerance skips the colour sums, though the maximum and overall mean
    // already include it.
    if (off) {
      ++differing;
      continue;
    }
    colourShift += shift;
    colourDelta += colour;
  }
  d.meanChannelDelta = double(sum) / double(pixelCount * 4);
  d.differingPixels = double(differing) / double(pixelCount);
  // Guards the division when every pixel is off. With 1 of 4 off, the share is 0.25 and the colour
  // sums are divided by 9.
  if (differing < pixelCount) {
    const double within = double((pixelCount - differing) * 3);
    d.meanColourShift = double(colourShift) / within;
    d.meanColourDelta = double(colourDelta) / within;
  }
  return d;
}

}  // namespace render
