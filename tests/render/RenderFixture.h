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
