// Parents, children and world placement.
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {

using platform::Vec3;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  // C's local (0, 0, 1) is doubled by P's scale to (0, 0, 2), turned by 90 degrees about y to (2,
  // 0, 0), then moved by P's position to (12, 0, 0).
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [{"name": "C", "position": [0, 0, 1]}]},
    {"name": "Q", "position": [0, 5, 0]}]})");
  platform::SceneObject* c = engine.scene()->find("/P/C");
  expectNear(c->transform().position(), {12, 0, 0});  // scaled by 2, turned to +x
  const platform::Quat before = c->transform().rotation();
  // Keeping the world placement is the default, so the local position is worked out anew against
  // Q: (12, 0, 0) less (0, 5, 0) gives (12, -5, 0).
  c->setParent(engine.scene()->find("/Q"));
  expectNear(c->transform().position(), {12, 0, 0});
  expectNear(c->transform().localPosition(), {12, -5, 0});
  EXPECT_NEAR(glm::dot(before, c->transform().rotation()), 1.0f, 1e-5f);
  EXPECT_EQ(c->path(), "/Q/C");
  EXPECT_EQ(engine.scene()->find("/P")->childCount(), 0u);
  // Passing false keeps the local values instead. Without a parent they are the world values, so C
  // drops by 5.
  c->setParent(nullptr, false);
  expectNear(c->transform().position(), {12, -5, 0});
}

TEST(Transform, EulerAnglesRoundTripAndFindByTagAndComponentUpwards) {
  // Several angle triples describe one rotation, for example (150, 20, 190) for this one. The
  // round trip has to return this triple, with 200 and not -160.
  const Vec3 angles{30, 200, 10};
  expectNear(platform::math::toEuler(platform::math::fromEuler(angles)), angles);

  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "Man", "components": [{"type": "Recorder", "label": "man"}],
     "children": [{"name": "Head", "tag": "head"}, {"name": "Body", "tag": "body", "active": false}]}]})");
  platform::SceneObject* head = engine.scene()->findWithTag("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->getComponentInParent<coretest::Recorder>()->label, "man");
  EXPECT_EQ(engine.scene()->findWithTag("body"), nullptr);  // inactive objects are not found
  EXPECT_EQ(engine.scene()->find("/Man")->child(1)->name(), "Body");
  EXPECT_EQ(engine.scene()->componentsOfType<coretest::Recorder>().size(), 1u);
}

}  // namespace
