// Shared by the render tests: an engine built from a fixture scene file,
// the offscreen renderer (or the reason there is none), and reference-image
// comparison that writes what it got beside the build when it fails.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "render/frame/OffscreenRenderer.h"
#include "render/ui/PixelImage.h"

namespace rendertest {

// An engine fed one scene from a JSON list of objects.
struct SceneEngine {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Only", "only.json"}})};
  void load(const std::string& objectsJson) { engine.loadSceneFromJson("test", R"({"objects": )" + objectsJson + "}"); }
  platform::Scene& scene() const { return *engine.scene(); }
  platform::SceneObject* find(const char* path) const { return engine.scene()->find(path); }
  template <class T>
  T* get(const char* path) const {
    platform::SceneObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
};

std::string fixturePath(const std::string& name);
std::string readFixture(const std::string& name);
// The one GL context of the test run, made on first use; nullptr when
// there is none (the reason is in offscreenProblem()).
render::OffscreenRenderer* offscreen();
const std::string& offscreenProblem();

// How far a picture may stray from its reference. The callers' per-channel
// tolerance (24 of 255) and share (1 % of pixels) let another CPU's llvmpipe
// round an anti-aliased edge or a glyph's rim differently: such differences
// are large but few. Those two alone let every pixel drift by up to 24, so a
// picture made 7 % darker all over passed. So the pixels within the
// tolerance are held to two means over their colour channels:
// - the shift, signed, at most 0.75: rounding that goes either way pixel by
//   pixel averages at most 0.31 on the stored pictures (black cannot go
//   darker), while 7 % darker moves the darkest of them (the night scope,
//   mostly black) by 1.26 and mid-grey ones by up to 10, and one whole step
//   lighter everywhere by at least 0.98 (white cannot go lighter);
// - the size, at most 1.5: rounding either way is at most 1.0, a 7 % change
//   of contrast, whose shifts partly cancel, at least 1.77.
// ReferenceToleranceTest checks these figures against every stored picture.
constexpr double kMaxMeanColourShift = 0.75;
constexpr double kMaxMeanColourDelta = 1.5;

// Whether `actual` matches `reference` by the rules above, and if not, the
// figures.
::testing::AssertionResult sameWithinTolerance(const render::PixelImage& actual, const render::PixelImage& reference,
                                               int tolerance, double allowedShare);
// Compares with the stored reference; SNIPER_UPDATE_REFERENCES=1 rewrites it.
// On a mismatch the picture is written to the working folder for a look.
::testing::AssertionResult matchesReference(const render::PixelImage& actual, const std::string& referenceName,
                                            int tolerance, double allowedShare);

}  // namespace rendertest

// Skips the test, with the reason, when no GL context can be made at all.
#define RENDER_TEST_NEEDS_GL()                                                              \
  do {                                                                                      \
    if (!rendertest::offscreen()) GTEST_SKIP() << "no GL context: " << rendertest::offscreenProblem(); \
  } while (0)
