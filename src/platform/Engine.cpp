/*
 * Runs the game one scene at a time: a scene is built completely beside the old one, then swapped
 * in, and each frame steps it. Loads requested during play are only noted, and the last step of
 * the frame carries them out, so the swap does not happen under running updates. A scene that
 * fails to build there leaves its message in fatalError_ and the old scene in place, while the
 * immediate loads let the LoadError through to the caller.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/LoadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneJson.h"

namespace platform {

// Set on construction and again by each frame and scene swap, so with several engines in one
// process the one being run is the one components find.
Engine* Engine::current_ = nullptr;

namespace {
constexpr float kAsyncProgressPerFrame = 0.45f;
}

Engine::Engine(std::string dataDir, SceneList scenes)
    : dataDir_(std::move(dataDir)), scenes_(std::move(scenes)), templates_(*this, dataDir_ + "/templates") {
  current_ = this;
}

Engine::Engine(std::string dataDir) : Engine(dataDir, SceneList::read(dataDir)) {}

Engine::~Engine() {
  current_ = this;  // components tearing down may still ask for their engine
  if (scene_) StaticRegistry::instance().forgetReferencesInto(*scene_);
  scene_.reset();
  if (current_ == this) current_ = nullptr;
}

std::unique_ptr<PhysicsWorld> Engine::makePhysicsWorld(Scene& scene) {
  return physicsFactory_ ? physicsFactory_(scene) : std::make_unique<PhysicsWorld>();
}

std::unique_ptr<Scene> Engine::buildScene(int index) {
  const SceneEntry* entry = scenes_.at(index);
  if (!entry) throw LoadError("no scene with index " + std::to_string(index));
  const std::string file = dataDir_ + "/" + entry->file;
  // Opened only to give a missing file its own message; readFile takes the path and reads it
  // separately.
  std::ifstream in(file);
  if (!in) throw LoadError(file + ": cannot open the scene file");
  const nlohmann::json doc = SceneJson::readFile(file);
  auto scene = std::make_unique<Scene>(*this, entry->name, index);
  scene->beginBuild();
  SceneBuilder(*scene, file).buildScene(doc);
  scene->endBuild();
  return scene;
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
  current_ = this;
  // Class-level references outlive scenes; none may keep pointing into this one.
  if (scene_) StaticRegistry::instance().forgetReferencesInto(*scene_);
  scene_.reset();  // the old scene's components hear onDisable and onDestroy first
#if defined(__GLIBC__)
  // The C heap keeps what the old scene freed; handing it back now keeps a
  // long session from holding every scene's worst as resident memory.
  malloc_trim(0);
#endif
  // Time left over from the old scene must not give the new one an extra physics step.
  fixedAccumulator_ = 0.0;
  scene_ = std::move(next);
  // The routines get the engine's running clock before the scene goes live, so a wait begun while
  // it does counts from the present time.
  scene_->routines().setClock(time_.time, time_.frameCount);
  scene_->goLive();
}

void Engine::loadSceneNow(int index) { replaceScene(buildScene(index)); }

void Engine::loadSceneNow(std::string_view name) {
  const int index = scenes_.indexOf(name);
  if (index < 0) throw LoadError("no scene named \"" + std::string(name) + "\"");
  loadSceneNow(index);
}

void Engine::loadSceneFromJson(const std::string& name, const std::string& json, int index) {
  const nlohmann::json doc = SceneJson::parse(json, name);
  auto scene = std::make_unique<Scene>(*this, name, index);
  scene->beginBuild();
  SceneBuilder(*scene, name).buildScene(doc);
  scene->endBuild();
  replaceScene(std::move(scene));
}

// A later request in the same frame overwrites this one, as there is a single slot.
void Engine::loadScene(int index) { pendingLoad_ = index; }

void Engine::loadScene(std::string_view name) {
  const int index = scenes_.indexOf(name);
  if (index < 0) {
    fatalError_ = "no scene named \"" + std::string(name) + "\"";
    return;
  }
  loadScene(index);
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(int index) {
  pendingAsync_ = std::make_shared<SceneLoadOperation>();
  pendingAsync_->index = index;
  return pendingAsync_;
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(std::string_view name) {
  const int index = scenes_.indexOf(name);
  if (index < 0) fatalError_ = "no scene named \"" + std::string(name) + "\"";
  return loadSceneAsync(index);
}

void Engine::frame(float realDelta) {
  current_ = this;
  time_.frameCount += 1;
  // The cap comes before the scale, so a long stall counts as one maximumDeltaTime, and a
  // timeScale above 1 can still make deltaTime larger than that.
  time_.unscaledDeltaTime = std::min(realDelta, time_.maximumDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  input_.beginFrame();
  for (const auto& listener : frameInput_) listener();
  if (scene_) {
    scene_->routines().setClock(time_.time, time_.frameCount);
    scene_->runStarts();
    runPhysicsSteps();
    scene_->runUpdates();
    scene_->routines().resumeDue();
    scene_->flushDestroyed();
  }
  input_.endFrame();
  for (const auto& listener : endOfFrame_) listener();
  applyPendingLoad();
}

void Engine::runPhysicsSteps() {
  const float frameDelta = time_.deltaTime;
  fixedAccumulator_ += frameDelta;
  // A little slack so 0.02 steps in 0.025 frames do not drift with rounding.
  constexpr double kSlack = 1e-6;
  int steps = 0;
  // With 0.02 steps and 0.025 frames, the first three frames run one step each and leave 0.005,
  // 0.010 and 0.015 over; the fourth reaches 0.040 and runs two, so five steps cover 0.1 s.
  while (fixedAccumulator_ + kSlack >= time_.fixedDeltaTime && steps < 16) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    // Fixed updates read the step's length through the same deltaTime; the frame's own value goes
    // back after the loop, before the ordinary updates need it.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    scene_->runFixedUpdates();
    scene_->physics().step(time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }
  // At 0.02 a step, 16 steps cover 0.32 s. Carrying the rest over would load the following frames
  // with still more steps.
  if (steps == 16) fixedAccumulator_ = 0.0;  // drop what we cannot catch up with
  time_.deltaTime = frameDelta;
}

void Engine::applyPendingLoad() {
  int index = -1;
  if (pendingLoad_ >= 0) {
    index = pendingLoad_;
    pendingLoad_ = -1;
    // A plain load wins over an asynchronous one still waiting.
    pendingAsync_.reset();
  } else if (pendingAsync_) {
    SceneLoadOperation& op = *pendingAsync_;
    // Progress goes 0.45, then 0.9, so the swap comes at the end of the second frame at the
    // earliest. With allowSceneActivation false it stays at 0.9 until the flag is set.
    op.progress = std::min(0.9f, op.progress + kAsyncProgressPerFrame);
    if (op.progress < 0.9f || !op.allowSceneActivation) return;
    index = op.index;
  } else {
    return;
  }
  try {
    // The argument is built first, so a LoadError from the file is thrown before replaceScene
    // touches the old scene.
    replaceScene(buildScene(index));
    if (pendingAsync_) {
      pendingAsync_->progress = 1.0f;
      pendingAsync_->isDone = true;
      pendingAsync_.reset();
    }
  } catch (const LoadError& e) {
    fatalError_ = e.what();
    pendingAsync_.reset();
  }
}

}  // namespace platform
