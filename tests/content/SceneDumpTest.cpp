// A tool more than a test: with SNIPER_SCENE_DUMP set to a folder, writes every
// scene of the build as it stands after loading (templates placed, repeats
// expanded): each object's path, activity, layer, tag, local and world pose,
// and each component with every field. Two dumps taken before and after a
// rewrite of scene files are compared with scripts/compare-scene-dumps, which
// shows whether the rewrite changed what the game builds. Skipped otherwise.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/MenuFixture.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace {

using platform::SceneObject;
using platform::text::formatFloat;

std::string vec(const platform::Vec3& v) {
  return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")";
}

std::string quat(const platform::Quat& q) {
  // q and -q are the same turn; keep w non-negative so equal turns read equal.
  const float s = q.w < 0 ? -1.0f : 1.0f;
  return "(" + formatFloat(s * q.w) + ", " + formatFloat(s * q.x) + ", " + formatFloat(s * q.y) + ", " +
         formatFloat(s * q.z) + ")";
}

void dumpObject(const SceneObject& o, std::ostream& out) {
  const platform::Transform& t = o.transform();
  out << o.path() << (o.activeSelf() ? "" : " inactive") << " layer " << o.layer() << " tag '" << o.tag() << "'\n"
      << "  local " << vec(t.localPosition()) << " " << quat(t.localRotation()) << " " << vec(t.localScale()) << "\n"
      << "  world " << vec(t.position()) << " " << quat(t.rotation()) << "\n";
  for (const auto& c : o.components()) {
    out << "  " << c->type().name << (c->enabled() ? "" : " disabled") << "\n";
    for (const auto& f : c->type().fields) out << "    " << f->name() << " = " << f->show(*c) << "\n";
  }
  for (size_t i = 0; i < o.childCount(); ++i) dumpObject(*o.child(i), out);
}

class SceneDump : public menutest::MenuTest {
 protected:
  SceneDump() : MenuTest(menutest::sceneDir()) {}
};

TEST_F(SceneDump, WritesEverySceneOfTheBuild) {
  const char* folder = std::getenv("SNIPER_SCENE_DUMP");
  if (!folder || !*folder) GTEST_SKIP() << "set SNIPER_SCENE_DUMP to a folder to write the dumps";
  std::filesystem::create_directories(folder);
  for (int index = 0; index < static_cast<int>(engine->sceneList().size()); ++index) {
    engine->loadSceneNow(index);
    const platform::Scene& scene = *engine->scene();
    std::ofstream out(std::filesystem::path(folder) / (scene.name() + ".txt"));
    for (const auto& root : scene.roots()) dumpObject(*root, out);
    ASSERT_TRUE(out.good()) << "could not write the dump of " << scene.name();
  }
}

}  // namespace
