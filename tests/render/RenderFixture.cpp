/*
 * Finds fixtures, makes the test run's single renderer and judges pictures against stored ones.
 * matchesReference handles the PNG files and the update switch, then leaves the verdict to
 * sameWithinTolerance, which touches no files and also serves tests that compare two fresh
 * pictures. offscreen() leaves its reason for failing in `problem`, so offscreenProblem() has
 * nothing to tell until offscreen() has run.
 */
#include "RenderFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rendertest {

namespace {
std::string problem;
}

std::string fixturePath(const std::string& name) { return std::string(SNIPER_TEST_FIXTURES) + "/render/" + name; }

// A file that cannot be opened gives an empty string, not an error.
std::string readFixture(const std::string& name) {
  std::ifstream in(fixturePath(name));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

render::OffscreenRenderer* offscreen() {
  static bool tried = false;
  static std::unique_ptr<render::OffscreenRenderer> renderer;
  // The flag, not the pointer, marks the attempt, so a failed creation is not repeated for each
  // test. The static keeps ownership; callers must not delete the result.
  if (!tried) {
    tried = true;
    renderer = render::OffscreenRenderer::create(std::string(SNIPER_TEST_FIXTURES) + "/render", problem);
  }
  return renderer.get();
}

const std::string& offscreenProblem() { return problem; }

::testing::AssertionResult sameWithinTolerance(const render::PixelImage& actual, const render::PixelImage& reference,
                                               int tolerance, double allowedShare) {
  const render::ImageDifference d = render::PixelImage::compare(actual, reference, tolerance);
  // The share is a fraction: 0.01 of a 320x180 picture lets 576 of its 57600 pixels differ. The
  // shift is signed, so abs catches darkening as well as lightening.
  const bool ok = d.sameSize && d.differingPixels <= allowedShare && std::abs(d.meanColourShift) <= kMaxMeanColourShift &&
                  d.meanColourDelta <= kMaxMeanColourDelta;
  if (ok) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  if (!d.sameSize) return failure << "size differs";
  return failure << d.differingPixels * 100 << "% of pixels off by more than " << tolerance << " (at most "
                 << allowedShare * 100 << "%); over the rest a mean colour shift of " << d.meanColourShift
                 << " (at most " << kMaxMeanColourShift << " either way) and a mean colour difference of "
                 << d.meanColourDelta << " (at most " << kMaxMeanColourDelta << "); max " << d.maxChannelDelta;
}

::testing::AssertionResult matchesReference(const render::PixelImage& actual, const std::string& referenceName,
                                            int tolerance, double allowedShare) {
  const std::string path = fixturePath(referenceName);
  std::string error;
  const char* update = std::getenv("SNIPER_UPDATE_REFERENCES");
  // Only exactly "1" rewrites; "0" or "true" still compares. A rewrite succeeds whatever was
  // drawn.
  if (update && std::string(update) == "1") {
    if (!actual.savePng(path, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "reference rewritten";
  }
  render::PixelImage reference;
  if (!render::PixelImage::loadPng(path, reference, error))
    return ::testing::AssertionFailure() << error << " (run with SNIPER_UPDATE_REFERENCES=1 to make it)";
  ::testing::AssertionResult same = sameWithinTolerance(actual, reference, tolerance, allowedShare);
  if (same) return same;
  const std::string got = "actual_" + referenceName;
  // A failed save is dropped so that the mismatch stays the reported failure.
  std::string ignored;
  actual.savePng(got, ignored);
  return ::testing::AssertionFailure() << referenceName << ": " << same.message() << "; the picture made is in " << got;
}

}  // namespace rendertest
