// The mission's rifle model and scope look chosen from the profile, the zoom
// clicks of the scope camera and the chase camera, on the real frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "characters/SmoothFollowCSharp.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Random.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Image.h"
#include "platform/view/Camera.h"

namespace {

using platform::Vec3;

// The engine holds raw pointers to the profile, the random source and the audio system. It is
// declared after them so that it is destroyed first; keep that order.
struct Scope : ::testing::Test {
  std::unique_ptr<platform::ProfileStore> profile = platform::ProfileStore::inMemory();
  platform::Random random{3};
  platform::AudioSystem audio;
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};

  // The services are set before the first load, because the rifle and scope choices are already
  // made when a load returns.
  Scope() {
    engine.services().profile = profile.get();
    engine.services().random = &random;
    engine.services().audio = &audio;
  }
  void load(const std::string& objects) { engine.loadSceneFromJson("scope", R"({"objects": [)" + objects + "]}"); }
  platform::SceneObject* find(const std::string& path) { return engine.scene()->find(path); }

  // A rifle rig holding models 0..9, all on or all off in the scene.
  void loadRifles(bool modelsOn) {
    // Model n sits at index n of the weapons list, so a number in the profile can be compared
    // directly with the models shown. No frame is run here; the tests read the result right after
    // the load.
    std::string children, refs;
    for (int n = 0; n <= 9; ++n) {
      children += std::string(n ? ", " : "") + R"({"name": "R)" + std::to_string(n) + R"(", "active": )" +
                  (modelsOn ? "true" : "false") + "}";
      refs += std::string(n ? ", " : "") + R"("/Rig/R)" + std::to_string(n) + R"(")";
    }
    load(R"({"name": "Rig", "components": [{"type": "WeaponsController", "weapons": [)" + refs + R"(]}], "children": [)" +
         children + "]}");
  }
  std::vector<int> riflesShown() {
    std::vector<int> out;
    for (int n = 0; n <= 9; ++n)
      if (find("/Rig/R" + std::to_string(n))->activeSelf()) out.push_back(n);
    return out;
  }

  // Scope objects 0..8 and an overlay picture "scene".
  void loadScopes() {
    // Nine objects and nine pictures are supplied although only looks 0 to 7 are accepted. Look 8
    // therefore proves a fixed limit, not merely the end of the list.
    std::string children, refs, pictures;
    for (int n = 0; n <= 8; ++n) {
      children += std::string(n ? ", " : "") + R"({"name": "S)" + std::to_string(n) + R"(", "active": false})";
      refs += std::string(n ? ", " : "") + R"("/Scopes/S)" + std::to_string(n) + R"(")";
      pictures += std::string(n ? ", " : "") + R"("look)" + std::to_string(n) + R"(")";
    }
    // The overlay starts with a picture that is not in the list, so finding "scene" afterwards
    // means that nothing was chosen.
    load(R"({"name": "Overlay", "components": [{"type": "Image", "sprite": "scene"}]},
            {"name": "Scopes", "components": [{"type": "ScopeController", "gpScope": "/Overlay", "scopes": [)" +
         refs + R"(], "scopeList": [)" + pictures + R"(]}], "children": [)" + children + "]}");
  }
  std::vector<int> scopesShown() {
    std::vector<int> out;
    for (int n = 0; n <= 8; ++n)
      if (find("/Scopes/S" + std::to_string(n))->activeSelf()) out.push_back(n);
    return out;
  }
};

TEST_F(Scope, EveryMissionStartDrawsOneOfTheFirstFourRifles) {
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    random.seed(seed);
    // Set again for each seed, so a start that fails to draw leaves 7 behind and breaks the range
    // check below.
    profile->setInt("ingamesniper", 7);  // equipped in the catalogue
    loadRifles(true);
    const int n = profile->getInt("ingamesniper");
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 4);
    EXPECT_FALSE(find("/Rig/R0")->activeSelf()) << "model 0 is always hidden";
    drawn.insert(n);
  }
  // Forty seeds must between them produce all four rifles, so a draw that leaves out one end of
  // the range is caught.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(Scope, ShowsTheCarriedRifleModelOnly) {
  struct Case {
    int city;
    int carried;
    bool drawn;              // a new rifle 1..4 is drawn and shown
    std::vector<int> shown;  // otherwise these models show
  } cases[] = {
      {0, 7, true, {}},
      {1, 9, true, {}},
      {2, 7, false, {7}},  // a "city" above 1 keeps the equipped rifle
      {2, 9, false, {9}},
      {2, 1, false, {1}},
      {2, 0, false, {}},
      {2, 10, false, {}},
      {2, -3, false, {}},
  };
  for (const Case& c : cases) {
    profile->setInt("city", c.city);
    profile->setInt("ingamesniper", c.carried);
    // The models start hidden, so a visible one was switched on by the controller. Model 0 stays
    // hidden even when 0 is carried.
    loadRifles(false);
    // Read back after the load because a draw overwrites the stored number; in the other cases it
    // must be unchanged.
    const int carried = profile->getInt("ingamesniper");
    if (c.drawn) {
      EXPECT_TRUE(carried >= 1 && carried <= 4) << carried;
      EXPECT_EQ(riflesShown(), std::vector<int>{carried}) << "city " << c.city;
    } else {
      EXPECT_EQ(carried, c.carried);
      EXPECT_EQ(riflesShown(), c.shown) << "city " << c.city << ", carried " << c.carried;
    }
  }
}

TEST_F(Scope, ShortRifleListsAndEmptySlotsAreSkipped) {
  profile->setInt("city", 2);
  profile->setInt("ingamesniper", 5);
  // Carries rifle 5 with only three slots, the middle one empty. R0 starts visible, so its being
  // hidden shows that the list was still worked through.
  load(R"({"name": "Rig", "components": [{"type": "WeaponsController", "weapons": ["/Rig/R0", null, "/Rig/R2"]}],
           "children": [{"name": "R0"}, {"name": "R2", "active": false}]})");
  engine.frames(2);
  EXPECT_FALSE(find("/Rig/R0")->activeSelf());
  EXPECT_FALSE(find("/Rig/R2")->activeSelf());
  load(R"({"name": "Rig", "components": [{"type": "WeaponsController"}]})");
  engine.frames(2);
  EXPECT_EQ(profile->getInt("ingamesniper"), 5);
}

TEST_F(Scope, ScopeLookComesFromTheProfile) {
  struct Case {
    int look;
    bool stored;
    std::vector<int> shown;
    const char* picture;
  } cases[] = {
      {1, true, {1}, "look1"},   // what the catalogue stores
      {0, true, {0}, "look0"},
      {0, false, {0}, "look0"},  // never stored reads 0
      {7, true, {7}, "look7"},
      {8, true, {}, "scene"},
      {12, true, {}, "scene"},
      {-1, true, {}, "scene"},
  };
  for (const Case& c : cases) {
    // Removes what the previous case stored, so the "never stored" case really reads a missing
    // key.
    profile->deleteKey("ingamescope");
    if (c.stored) profile->setInt("ingamescope", c.look);
    loadScopes();
    EXPECT_EQ(scopesShown(), c.shown) << "look " << c.look;
    EXPECT_EQ(find("/Overlay")->getComponent<platform::Image>()->sprite, c.picture) << "look " << c.look;
  }
}

TEST_F(Scope, ZoomClicksOncePerFrameTheFieldOfViewChanged) {
  load(R"({"name": "Wired", "components": [{"type": "Camera", "fieldOfView": 40}]},
          {"name": "Scope", "tag": "GPCamera", "components": [{"type": "Camera", "fieldOfView": 57}]},
          {"name": "Clicks", "components": [{"type": "AudioSource"},
            {"type": "ZoomSoundHandler", "zoomCamera": "/Wired", "zoomSound": "/Clicks", "zoomIn": "in", "zoomOut": "out"}]})");
  auto* scope = find("/Scope")->getComponent<platform::Camera>();
  auto* wired = find("/Wired")->getComponent<platform::Camera>();
  // Lets the handler take 57 as its starting field of view and throws away whatever was played, so
  // the first step, also 57, must be silent.
  engine.frame();
  audio.drain();
  struct Step {
    float fov;
    const char* click;  // "" for none
  } steps[] = {
      {57, ""}, {30, "in"}, {30, ""}, {20, "in"}, {25, "out"}, {25, ""}, {10, "in"}, {57, "out"}, {57, ""},
  };
  for (const Step& s : steps) {
    scope->fieldOfView = s.fov;
    // Dropping from 40 to 5 would click "in" on the first step if the wired reference were used
    // instead of the GPCamera tag.
    wired->fieldOfView = 5;  // not the tagged camera: not listened to
    engine.frame();
    // Joins the clips of one frame, so a click played twice reads "inin" and fails the comparison.
    std::string heard;
    for (const platform::AudioEvent& e : audio.drain())
      if (e.what == platform::AudioEvent::What::kOneShot) heard += e.clip;
    EXPECT_EQ(heard, s.click) << "field of view " << s.fov;
  }
}

TEST_F(Scope, ZoomSoundsKeepQuietWithoutACamera) {
  load(R"({"name": "Clicks", "components": [{"type": "AudioSource"},
            {"type": "ZoomSoundHandler", "zoomSound": "/Clicks", "zoomIn": "in", "zoomOut": "out"}]})");
  engine.frames(5);
  EXPECT_TRUE(audio.drain().empty());
}

// The chase camera, from its start at the origin, behind a target at (0, 0, 20).
struct ScopeChase : Scope {
  // Extra camera fields are pasted straight into the component's JSON and must begin with a comma.
  // For a "ball" target the decoy keeps its Player tag, so the camera has to pick the right tag;
  // otherwise it is untagged before a frame runs.
  void loadChase(const std::string& cameraName, const std::string& targetTag, float targetYaw,
                 const std::string& cameraFields = "") {
    load(R"({"name": ")" + cameraName + R"(", "components": [{"type": "SmoothFollowCSharp")" + cameraFields + R"(}]},
            {"name": "Decoy", "tag": "Player", "position": [50, 0, 50]},
            {"name": "Followed", "tag": ")" + targetTag + R"(", "position": [0, 0, 20], "rotation": [0, )" +
         std::to_string(targetYaw) + R"(, 0]})");
    if (targetTag == "Player") find("/Decoy")->setTag("Untagged");
  }
  platform::Transform& camera(const std::string& name) { return find("/" + name)->transform(); }
};

TEST_F(ScopeChase, SettlesBehindAndAboveTheTargetLookingAtIt) {
  // The rest point is 10 behind the target along its facing and 5 above it. At yaw 90 the target
  // faces +x, so the camera ends at x = 0 - 10 = -10 with z still 20.
  struct Case {
    const char* name;
    const char* tag;
    float yaw;
    Vec3 rest;
  } cases[] = {
      {"ChaseCamera", "Player", 0.0f, Vec3(0, 5, 10)},
      {"ChaseCamera", "Player", 90.0f, Vec3(-10, 5, 20)},
      {"ChaseCamera", "Player", 180.0f, Vec3(0, 5, 30)},
      {"FootballCamera", "ball", 270.0f, Vec3(10, 5, 20)},
  };
  for (const Case& c : cases) {
    loadChase(c.name, c.tag, c.yaw);
    // Twenty seconds. Each frame leaves 0.925 of the yaw gap and 0.95 of the height gap, so after
    // 800 frames nothing measurable remains.
    engine.frames(40 * 20);
    const platform::Transform& t = camera(c.name);
    EXPECT_LT(glm::length(t.position() - c.rest), 1e-2f) << c.name << " yaw " << c.yaw;
    const Vec3 toTarget = glm::normalize(Vec3(0, 0, 20) - t.position());
    EXPECT_GT(glm::dot(t.forward(), toTarget), 0.99999f) << c.name << " yaw " << c.yaw;
  }
}

TEST_F(ScopeChase, SwingsAndClimbsByItsDampingsEachFrame) {
  loadChase("ChaseCamera", "Player", 90.0f, R"(, "distance": 4, "height": 8)");
  engine.frame();
  const platform::Transform& t = camera("ChaseCamera");
  // Yaw 0 -> 90 by 3 x 1/40 of the way; height 0 -> 8 by 2 x 1/40.
  const float yaw = 90.0f * 0.075f, height = 8.0f * 0.05f;
  // Only yaw and height are damped; the distance is the full 4 from the first frame. Yaw 6.75 and
  // height 0.4 give about (-0.47, 0.4, 16.03).
  const Vec3 expected(-4.0f * std::sin(glm::radians(yaw)), height, 20.0f - 4.0f * std::cos(glm::radians(yaw)));
  EXPECT_LT(glm::length(t.position() - expected), 1e-4f);
  EXPECT_NEAR(t.eulerAngles().y, yaw, 1e-3f);
}

TEST_F(ScopeChase, TurnsTheShorterWayRound) {
  // From 350 to 10 the short way is +20, and 0.075 of that is 1.5, giving 351.5. Going back from
  // 10 to 350 gives 10 - 1.5 = 8.5. An exact half turn goes upwards.
  struct Case {
    float from, to, expected;
  } cases[] = {
      {350, 10, 351.5f},  // forwards over north
      {10, 350, 8.5f},
      {0, 180, 13.5f},
      {90, 90, 90},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(platform::math::wrapDegrees(game::SmoothFollowCSharp::lerpAngle(c.from, c.to, 0.075f)), c.expected,
                1e-3f)
        << c.from << " -> " << c.to;
  EXPECT_NEAR(game::SmoothFollowCSharp::lerpAngle(0, 100, 5.0f), 100.0f, 1e-4f) << "the share is capped at 1";
}

TEST_F(ScopeChase, FindsTheTargetAgainWhenItGoes) {
  loadChase("ChaseCamera", "Player", 0.0f);
  engine.frames(3);
  // The followed object goes and the decoy takes over the tag, so the camera must look for its
  // target anew. Behind the decoy at (50, 0, 50) the rest point is (50, 5, 40).
  find("/Followed")->destroy();
  find("/Decoy")->setTag("Player");
  engine.frames(40 * 20);
  EXPECT_LT(glm::length(camera("ChaseCamera").position() - Vec3(50, 5, 40)), 1e-2f);

  // With no tagged object in the scene the camera must stay exactly where it was placed.
  load(R"({"name": "Lonely", "position": [1, 2, 3], "components": [{"type": "SmoothFollowCSharp"}]})");
  engine.frames(5);
  EXPECT_EQ(camera("Lonely").position(), Vec3(1, 2, 3));
}

}  // namespace
