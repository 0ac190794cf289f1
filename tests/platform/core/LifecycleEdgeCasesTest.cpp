// The lifecycle rules at their edges, one row each: what a component hears
// when it is created inactive or disabled, switched on and off before its
// first frame or within one frame, destroyed before it started, or sits under
// a parent that is switched off. Each row runs steps (something done to the
// scene, then frames) and compares every hook heard with the expected log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace coretest {

// On its first update it does one thing to its target: switches it on and
// off again, off and on again, destroys it, or creates a child with a
// Recorder (labelled "r") under it and destroys that child at once.
class FrameActor : public platform::Component {
  SNIPER_COMPONENT(FrameActor)
 public:
  std::string act;
  platform::SceneObject* target = nullptr;
  void update() override {
    if (done_ || !target) return;
    done_ = true;
    if (act == "on-off") target->setActive(true), target->setActive(false);
    if (act == "off-on") target->setActive(false), target->setActive(true);
    if (act == "destroy") target->destroy();
    if (act == "spawn-and-destroy") {
      platform::SceneObject* o = scene().createObject("Spawned", target);
      o->addComponent<Recorder>();
      o->destroy();
    }
  }

 private:
  bool done_ = false;
};

SNIPER_DEFINE_TYPE(FrameActor, "FrameActor", [](auto& t) {
  t.field("act", &FrameActor::act);
  t.field("target", &FrameActor::target);
})

}  // namespace coretest

namespace {

using coretest::Log;
using Lines = std::vector<std::string>;

struct Step {
  std::function<void(platform::Engine&)> doThis;  // between frames; may be empty
  int frames;
  Lines heard;  // the hooks of "c" (or the spawned "r") in order; a step's repeated fixed steps and updates once
};

struct EdgeCase {
  const char* rule;
  const char* scene;  // "C" holds the Recorder labelled "c"
  std::vector<Step> steps;
};

platform::SceneObject& find(platform::Engine& e, const char* path) { return *e.scene()->find(path); }
platform::Component& recorderOf(platform::Engine& e) { return *find(e, "/P/C").getComponent<coretest::Recorder>(); }
auto setActive(const char* path, bool on) {
  return [=](platform::Engine& e) { find(e, path).setActive(on); };
}
auto setEnabled(bool on) {
  return [=](platform::Engine& e) { recorderOf(e).setEnabled(on); };
}
template <class... F>
auto inTurn(F... f) {
  return [=](platform::Engine& e) { (f(e), ...); };
}

const char* const kUnder = R"({"objects": [{"name": "P", "children": [
  {"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]}]})";
const char* const kInactive = R"({"objects": [{"name": "P", "children": [
  {"name": "C", "active": false, "components": [{"type": "Recorder", "label": "c"}]}]}]})";
const char* const kDisabled = R"({"objects": [{"name": "P", "children": [
  {"name": "C", "components": [{"type": "Recorder", "label": "c", "enabled": false}]}]}]})";
const char* const kActorOnInactive = R"({"objects": [
  {"name": "Actor", "components": [{"type": "FrameActor", "act": "on-off", "target": "/P/C"}]},
  {"name": "P", "children": [{"name": "C", "active": false, "components": [{"type": "Recorder", "label": "c"}]}]}]})";
const char* const kActorOffOn = R"({"objects": [
  {"name": "Actor", "components": [{"type": "FrameActor", "act": "off-on", "target": "/P/C"}]},
  {"name": "P", "children": [{"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]}]})";
const char* const kActorSpawns = R"({"objects": [
  {"name": "Actor", "components": [{"type": "FrameActor", "act": "spawn-and-destroy", "target": "/P"}]},
  {"name": "P"}]})";

const Lines kRuns{"c.start", "c.fixed", "c.update"};

const EdgeCase kCases[] = {
    {"created inactive: silent until switched on, then woken at once and started on the next frame",
     kInactive,
     {{{}, 2, {}}, {setActive("/P/C", true), 1, {"c.awake", "c.enable", "c.start", "c.fixed", "c.update"}}}},
    {"created disabled on an active object: woken, but neither enabled nor started",
     kDisabled,
     {{{}, 2, {"c.awake"}}, {setEnabled(true), 1, {"c.enable", "c.start", "c.fixed", "c.update"}}}},
    {"switched off before its first frame: no start until it is on again",
     kUnder,
     {{setEnabled(false), 2, {"c.awake", "c.enable", "c.disable"}},
      {setEnabled(true), 1, {"c.enable", "c.start", "c.fixed", "c.update"}}}},
    {"object switched off before its first frame: no start until it is on again",
     kUnder,
     {{setActive("/P/C", false), 2, {"c.awake", "c.enable", "c.disable"}},
      {setActive("/P/C", true), 1, {"c.enable", "c.start", "c.fixed", "c.update"}}}},
    {"parent switched off before the first frame: the child neither starts nor runs",
     kUnder,
     {{setActive("/P", false), 2, {"c.awake", "c.enable", "c.disable"}},
      {setActive("/P", true), 1, {"c.enable", "c.start", "c.fixed", "c.update"}}}},
    {"parent switched off later: the child stops, and on again it goes on without a second start",
     kUnder,
     {{{}, 1, {"c.awake", "c.enable", "c.start", "c.fixed", "c.update"}},
      {setActive("/P", false), 1, {"c.disable"}},
      {setActive("/P", true), 1, {"c.enable", "c.fixed", "c.update"}}}},
    {"switched on and off between frames: woken and enabled once, never started",
     kInactive,
     {{inTurn(setActive("/P/C", true), setActive("/P/C", false)), 2, {"c.awake", "c.enable", "c.disable"}}}},
    {"switched off and on between frames before the first: started once",
     kUnder,
     {{inTurn(setActive("/P/C", false), setActive("/P/C", true)), 1,
       {"c.awake", "c.enable", "c.disable", "c.enable", "c.start", "c.fixed", "c.update"}}}},
    {"switched on and off within one frame: never started, not even on the next frame",
     kActorOnInactive,
     {{{}, 3, {"c.awake", "c.enable", "c.disable"}}}},
    {"switched off and on within one frame by an earlier update: it runs on in that frame, started once",
     kActorOffOn,
     {{{}, 1, {"c.awake", "c.enable", "c.start", "c.fixed", "c.disable", "c.enable", "c.update"}},
      {{}, 1, {"c.fixed", "c.update"}}}},
    {"destroyed between frames before it started: that frame still starts and runs it, then it goes",
     kUnder,
     {{[](platform::Engine& e) { find(e, "/P/C").destroy(); }, 2,
       {"c.awake", "c.enable", "c.start", "c.fixed", "c.update", "c.disable", "c.destroy"}}}},
    {"switched off, then destroyed before it started: it goes without a start",
     kUnder,
     {{inTurn(setEnabled(false), [](platform::Engine& e) { recorderOf(e).destroy(); }), 2,
       {"c.awake", "c.enable", "c.disable", "c.destroy"}}}},
    {"created and destroyed within one frame: woken and enabled, never started",
     kActorSpawns,
     {{{}, 2, {"r.awake", "r.enable", "r.disable", "r.destroy"}}}},
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.rule; }

Lines recorderLines(Lines all) {
  std::erase_if(all, [](const std::string& s) { return s.rfind("c.", 0) != 0 && s.rfind("r.", 0) != 0; });
  return all;
}

class LifecycleEdgeCase : public testing::TestWithParam<EdgeCase> {};

TEST_P(LifecycleEdgeCase, HooksFollowTheRule) {
  const EdgeCase& c = GetParam();
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  Log::take();
  engine.loadSceneFromJson("s", c.scene);
  int n = 0;
  for (const Step& step : c.steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    if (step.doThis) step.doThis(engine);
    engine.frames(step.frames);
    // Fixed steps and updates past the first are the same rule again.
    Lines once;
    for (const std::string& line : recorderLines(Log::take())) {
      const bool repeats = line == "c.update" || line == "c.fixed";
      if (!repeats || std::find(once.begin(), once.end(), line) == once.end()) once.push_back(line);
    }
    EXPECT_EQ(once, step.heard);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, LifecycleEdgeCase, testing::ValuesIn(kCases));

}  // namespace
