// A program compiled on first use: nothing is compiled before it is asked
// for, a broken one says why once and is not tried again every frame.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/gl/LazyProgram.h"

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
const char* const kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
const char* const kBroken = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(undeclared); }
)";

TEST(LazyProgram, CompilesOnFirstUseAndABrokenOneFailsOnceWithItsReason) {
  RENDER_TEST_NEEDS_GL();
  struct Case {
    const char* fragment;
    bool compiles;
  };
  for (const Case& c : {Case{kFragment, true}, Case{kBroken, false}}) {
    SCOPED_TRACE(c.compiles ? "good" : "broken");
    render::LazyProgram lazy("test program", kVertex, c.fragment);
    EXPECT_FALSE(lazy.built()) << "compiled before it was asked for";
    std::string error;
    render::ShaderProgram* first = lazy.get(&error);
    EXPECT_EQ(first != nullptr, c.compiles);
    EXPECT_EQ(error.empty(), c.compiles) << error;
    if (!c.compiles) {
      EXPECT_NE(error.find("test program"), std::string::npos) << "the message names the program: " << error;
    }
    error.clear();
    EXPECT_EQ(lazy.get(&error), first) << "the same program, or the same failure";
    EXPECT_TRUE(error.empty()) << "a failed program is not compiled again";
  }
}

}  // namespace
