// The ten rifle models of the mission rig, each with the scope look seated on
// it, as the hip camera sees them: every corner of every part well in front of
// the camera (nothing clips it), the rifle in the lower right of the picture,
// clear of the crosshair, and enough of it in sight to be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/view/Camera.h"
#include "platform/view/Shape.h"

namespace {

using platform::Vec3;

struct Seen {
  float nearest = 1e9f;  // of all corners, in front of the camera
  float left = 1.0f, top = 0.0f;  // the furthest in view towards the left and the top, viewport 0..1
  int inView = 0, corners = 0;
};

// The eight corners of each part's box in the world, seen by the camera.
void addParts(const platform::SceneObject& root, const platform::Camera& camera, Seen& seen) {
  std::vector<platform::Shape*> shapes;
  root.getComponentsInChildren(shapes, false);
  for (const platform::Shape* shape : shapes) {
    const platform::Mat4 m = shape->object().transform().localToWorld();
    for (int c = 0; c < 8; ++c) {
      const Vec3 unit{(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f};
      const Vec3 p = camera.worldToViewportPoint(Vec3(m * platform::Vec4(unit * shape->size, 1.0f)));
      ++seen.corners;
      seen.nearest = std::min(seen.nearest, p.z);
      if (p.z <= 0.0f || p.x < 0.0f || p.x > 1.0f || p.y < 0.0f || p.y > 1.0f) continue;
      ++seen.inView;
      seen.left = std::min(seen.left, p.x);
      seen.top = std::max(seen.top, p.y);
    }
  }
}

TEST(RifleModels, EveryRifleSitsInTheLowerRightOfTheHipView) {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  app::GameSession session(so);
  platform::Engine& engine = session.engine();
  engine.services().profile->setInt("currentmission", 1);
  engine.loadSceneNow("Mission");
  engine.frame();
  platform::Scene& scene = *engine.scene();
  platform::Camera* camera = scene.find("/Player/MainCamera/ScopeCamera")->getComponent<platform::Camera>();
  ASSERT_NE(camera, nullptr);
  camera->aspect = 16.0f / 9.0f;
  for (int look = 0; look < 8; ++look) {
    for (int n = 0; n <= 9; ++n) {
      const std::string rifle = "/Player/Rifle/Models/Rifle" + std::to_string(n);
      const std::string scope = "/Player/Rifle/Scopes/Scope" + std::to_string(look);
      ASSERT_NE(scene.find(rifle), nullptr) << rifle;
      ASSERT_NE(scene.find(scope), nullptr) << scope;
      // Shown as WeaponsController and ScopeController would show them.
      scene.find(rifle)->setActive(true);
      scene.find(scope)->setActive(true);
      Seen seen;
      addParts(*scene.find(rifle), *camera, seen);
      const int rifleCorners = seen.corners;
      addParts(*scene.find(scope), *camera, seen);
      EXPECT_GT(rifleCorners, 8 * 30) << rifle << ": a rifle of a few boxes";
      EXPECT_GT(seen.nearest, camera->nearClip + 0.1f) << rifle << " with " << scope << " reaches into the camera";
      EXPECT_GT(seen.inView, seen.corners / 4) << rifle << ": too little of it in sight";
      EXPECT_GT(seen.left, 0.5f) << rifle << " with " << scope << " reaches into the left half";
      EXPECT_LT(seen.top, 0.45f) << rifle << " with " << scope << " reaches up to the crosshair";
      scene.find(rifle)->setActive(false);
      scene.find(scope)->setActive(false);
    }
  }
}

}  // namespace
