// The renderer speaks OpenGL 3.3 core, or OpenGL ES 3.0 when SNIPER_GL=es:
// the whole render suite runs a second time that way (render.es in ctest),
// so every reference picture is also drawn through ES.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "RenderFixture.h"
#include "render/frame/OffscreenRenderer.h"

namespace {

TEST(GlApi, TheContextIsTheOneAskedFor) {
  RENDER_TEST_NEEDS_GL();
  rendertest::offscreen();  // makes its context current
  const bool es = render::glApiFromEnvironment() == render::GlApi::kEs30;
  EXPECT_EQ(epoxy_is_desktop_gl(), !es) << rendertest::offscreen()->glRenderer();
  EXPECT_GE(epoxy_gl_version(), es ? 30 : 33);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version).find("OpenGL ES") != std::string::npos, es) << version;
}

}  // namespace
