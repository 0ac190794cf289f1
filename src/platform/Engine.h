// The engine stand-in: owns the current scene and runs the frame loop.
//
// One frame, in this order (Engine::frame, the only place it is written):
//   1. time: real frame time, scaled by the global time scale;
//   2. input fed since the last frame becomes this frame's input, and the
//      input listeners hear it (the app's back key);
//   3. start hooks of components that came to life since the last frame;
//   4. physics steps: as many fixed steps as the scaled time allows, each the
//      components' fixed updates, then the physics world step with its
//      collision and trigger callbacks;
//   5. frame steps: every component's update;
//   6. timed routines whose waits have ended;
//   7. deferred destruction;
//   8. end-of-frame listeners (the profile store commits here);
//   9. a requested scene load replaces the scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/Template.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"

namespace platform {

class PhysicsWorld;
class Scene;

// An asynchronous scene load as the loading screen sees it.
struct SceneLoadOperation {
  float progress = 0.0f;  // 0 .. 0.9 while loading, 1 when done
  bool isDone = false;
  bool allowSceneActivation = true;
  int index = -1;
};

class Engine {
 public:
  Engine(std::string dataDir, SceneList scenes);
  // Reads the scene list from dataDir/scenes.json (throws LoadError).
  explicit Engine(std::string dataDir);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the running components belong to.
  static Engine* current() { return current_; }

  Time& time() { return time_; }
  AppSettings& app() { return app_; }
  Input& input() { return input_; }
  Services& services() { return services_; }
  const SceneList& sceneList() const { return scenes_; }
  TemplateLibrary& templates() { return templates_; }
  const std::string& dataDir() const { return dataDir_; }
  Scene* scene() const { return scene_.get(); }

  // Replaces the scene now; throws LoadError and keeps the old scene when the
  // file is broken. For start-up and tests; game code requests loads instead.
  void loadSceneNow(int index);
  void loadSceneNow(std::string_view name);
  // Builds a scene from a JSON document instead of a file (tests).
  void loadSceneFromJson(const std::string& name, const std::string& json, int index = -1);

  // Replace the scene at the end of this frame.
  void loadScene(int index);
  void loadScene(std::string_view name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int index);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);

  // Runs one frame of the given real length (headless: 1/40 s).
  void frame(float realDelta = Time::kHeadlessFrame);
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // A load that failed in the middle of play: the old scene stays and the
  // app reports this message and exits non-zero.
  const std::string& fatalError() const { return fatalError_; }

  void onEndOfFrame(std::function<void()> listener) { endOfFrame_.push_back(std::move(listener)); }
  // Called each frame once its input is in, before the start hooks: what
  // the app itself does with a key (a press it turns into a button press).
  void onFrameInput(std::function<void()> listener) { frameInput_.push_back(std::move(listener)); }
  void setPhysicsFactory(std::function<std::unique_ptr<PhysicsWorld>(Scene&)> factory) {
    physicsFactory_ = std::move(factory);
  }
  std::unique_ptr<PhysicsWorld> makePhysicsWorld(Scene& scene);

 private:
  std::unique_ptr<Scene> buildScene(int index);
  void replaceScene(std::unique_ptr<Scene> next);
  void runPhysicsSteps();
  void applyPendingLoad();

  static Engine* current_;
  std::string dataDir_;
  SceneList scenes_;
  TemplateLibrary templates_;
  Time time_;
  AppSettings app_;
  Input input_;
  Services services_;
  std::unique_ptr<Scene> scene_;
  double fixedAccumulator_ = 0.0;
  int pendingLoad_ = -1;
  std::shared_ptr<SceneLoadOperation> pendingAsync_;
  std::string fatalError_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<std::function<void()>> frameInput_;
  std::function<std::unique_ptr<PhysicsWorld>(Scene&)> physicsFactory_;
};

}  // namespace platform
