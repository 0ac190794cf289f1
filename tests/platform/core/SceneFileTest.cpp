// Scenes as data: fields and references are filled from JSON, templates are
// copied in, and a broken file is refused with a message naming the place.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "platform/reflect/LoadContext.h"
#include "platform/reflect/TypeInfo.h"

using coretest::Recorder;

namespace {

// Loads small scenes written as JSON text into an engine, then looks objects up by path and
// compares their Recorder fields, or catches the LoadError that stopped the load. Templates go
// into the engine's template store before the scene that names them, since an unknown template
// name is refused. The parameterised suites run one test body over a table of bad inputs and
// compare only fragments of the message. The event log lives outside the fixture, so SetUp empties
// it, and tests that read it take from it again at the moment they care about.
struct SceneFiles : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so a scene loaded by one test is never
  // the current scene of another. The scenes checked here come from the text passed in.
  platform::Engine engine{"/nonexistent", coretest::twoScenes()};
  // Taking the log also clears it. It is reached through a static call and is not rebuilt with the
  // fixture, so without this the lines of an earlier test could show up in the checks below.
  void SetUp() override { coretest::Log::take(); }
};

// The references in A point at B and C, which come later in the text, so they can only be resolved
// once the whole tree exists. Filling them while A is being read would find nothing.
TEST_F(SceneFiles, FillsFieldsAndResolvesReferencesAnywhereInTheTree) {
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "A", "tag": "Player", "layer": 3, "position": [1, 2, 3],
     "components": [{"type": "Recorder", "number": 7, "speed": 0.5, "words": "hi",
                     "target": "/B/C", "peer": "/B", "list": ["/A", "/B/C"]}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}],
     "children": [{"name": "C", "active": false}]}]})");
  auto* a = engine.scene()->find("/A")->getComponent<Recorder>();
  EXPECT_EQ(a->number, 7);
  EXPECT_FLOAT_EQ(a->speed, 0.5f);
  EXPECT_EQ(a->words, "hi");
  // C is written as inactive and is still found: being switched off does not hide an object from
  // path lookup or from references.
  EXPECT_EQ(a->target, engine.scene()->find("/B/C"));
  // A path always names an object, but this field holds a component: "/B" ends up as the Recorder
  // on B, which is why its label can be read directly.
  EXPECT_EQ(a->peer->label, "b");
  ASSERT_EQ(a->list.size(), 2u);
  EXPECT_EQ(a->list[1]->path(), "/B/C");
  EXPECT_EQ(engine.scene()->findWithTag("Player"), &a->object());
  EXPECT_EQ(a->object().layer(), 3);
  EXPECT_EQ(a->object().transform().position(), platform::Vec3(1, 2, 3));
  // The field table reads back what it filled.
  EXPECT_EQ(a->type().field("list")->show(*a), "[/A, /B/C]");
  EXPECT_EQ(a->type().field("speed")->show(*a), "0.5");
}

// One row of a table of bad inputs. The name becomes part of the test's name, so it must be unique
// within its table and use only letters and digits. The pointers refer to string literals, which
// outlive the tests.
struct BrokenCase {
  const char* name;
  const char* json;
  // Fragments that must each occur somewhere in the message. Their order and the words between
  // them are not checked, so the wording can change as long as the place and the cause stay named.
  std::vector<std::string> mustMention;
};

// GoogleTest runs all the TEST_P bodies of a class with all the cases given to that class. The
// placing cases need the Tile template and a different body, so they have a class of their own
// further down.
class BrokenScenes : public SceneFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, AreRefusedWithOneClearMessageAndTheOldSceneStays) {
  // The earlier scene gives the checks at the end something to find. Its one object has no
  // components, so it adds no Recorder lines to the log, and an empty log afterwards speaks for
  // the bad scene alone.
  engine.loadSceneFromJson("good", R"({"objects": [{"name": "Keep"}]})");
  // Only LoadError is caught, so an exception of another type, such as one straight from the JSON
  // library, leaves the body and fails the test. FAIL covers the opposite case, a load that
  // returns normally.
  try {
    // The first argument is the scene's name, and it doubles as the file name in the messages: the
    // cases look for "bad.json" although no such file is read.
    engine.loadSceneFromJson("bad.json", GetParam().json);
    FAIL() << "a broken scene was accepted";
  } catch (const platform::LoadError& e) {
    for (const auto& word : GetParam().mustMention)
      EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what() << " lacks " << word;
  }
  EXPECT_EQ(engine.scene()->name(), "good");
  EXPECT_NE(engine.scene()->find("/Keep"), nullptr);
  EXPECT_TRUE(coretest::Log::take().empty());  // nothing of the bad scene ran
}

// A place is written as the object's path, the component type in brackets and then the field, as
// in "/A (Recorder).number". List positions count from zero: in BadListElement "/A" resolves and
// "/Z" does not, so the message must hold "[1]". NamelessObject has no path to give, so only the
// missing key is looked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenes,
    ::testing::Values(
        BrokenCase{"BadJson", R"({"objects": [)", {"bad.json", "bad JSON"}},
        BrokenCase{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   {"bad.json", "/A", "Nope"}},
        BrokenCase{"UnknownField",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "nmber": 1}]}]})",
                   {"/A (Recorder).nmber", "unknown field"}},
        BrokenCase{"WrongKind",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "number": "seven"}]}]})",
                   {"/A (Recorder).number", "integer"}},
        BrokenCase{"DanglingReference",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "target": "/A/X"}]}]}]})",
                   {"/A/B (Recorder).target", "/A/X"}},
        BrokenCase{"BadListElement",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "list": ["/A", "/Z"]}]}]})",
                   {"/A (Recorder).list", "[1]", "/Z"}},
        BrokenCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 3}]})", {"/A", "colour"}},
        BrokenCase{"NamelessObject", R"({"objects": [{"tag": "x"}]})", {"name"}},
        BrokenCase{"MissingTemplate", R"({"objects": [{"name": "A", "template": "NoSuch"}]})",
                   {"/A", "NoSuch"}}),
    [](const auto& tc) { return tc.param.name; });

// Paths inside a template start at the template's root, not at the scene's. "/Tip" in Bullet
// therefore becomes "/Placed/Tip" in the copy, whose root takes the placing's name. Values in the
// placing win over those of the template.
TEST_F(SceneFiles, TemplatesAreCopiedInWithTheirOwnReferences) {
  engine.templates().add("Bullet", nlohmann::json::parse(R"({"name": "Bullet",
    "components": [{"type": "Recorder", "label": "bullet", "target": "/Tip"}],
    "children": [{"name": "Tip", "position": [0, 0, 1]}]})"));
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "Gun", "components": [{"type": "Recorder", "label": "gun"}]},
    {"name": "Placed", "template": "Bullet", "position": [5, 0, 0],
     "set": {"Recorder": {"label": "placed"}}}]})");
  auto* placed = engine.scene()->find("/Placed")->getComponent<Recorder>();
  EXPECT_EQ(placed->label, "placed");
  EXPECT_EQ(placed->target, engine.scene()->find("/Placed/Tip"));
  EXPECT_EQ(placed->object().transform().position(), platform::Vec3(5, 0, 0));

  // Runs the loaded objects through their first frame and drops what they logged. Otherwise their
  // lines would mix with those of the spawned copy, which is compared exactly below.
  engine.frame();
  coretest::Log::take();
  const platform::Template* t = engine.templates().find("Bullet");
  // Awake and enable run before instantiate returns, while start waits for the next frame. Tip
  // sits at (0, 0, 1) from its root; a turn of 90 degrees about y takes that to (1, 0, 0), and
  // adding the spawn point (0, 1, 0) gives (1, 1, 0), hence the x of 1. The tolerance allows for
  // rounding in the rotation.
  platform::SceneObject* spawned =
      engine.scene()->instantiate(*t, {0, 1, 0}, platform::math::fromEuler({0, 90, 0}));
  EXPECT_EQ(coretest::Log::take(), (std::vector<std::string>{"bullet.awake", "bullet.enable"}));
  EXPECT_NEAR(spawned->find("Tip")->transform().position().x, 1.0f, 1e-5f);  // turned 90 degrees
  engine.frame();
  // Only the first line is compared, so whatever else this frame logs after the start does not
  // matter.
  EXPECT_EQ(coretest::Log::take().front(), "bullet.start");
}

TEST_F(SceneFiles, TemplatesReachTheSceneAroundThemWithSceneRootedPaths) {
  // A rig template's own parts are "/Tip"; the canvas it drives lives beside
  // it in the scene and is named "scene:/Hud/Gauge". The template is accepted
  // alone and the scene reference is checked where it is placed.
  engine.templates().add("Rig", nlohmann::json::parse(R"({"name": "Rig",
    "components": [{"type": "Recorder", "label": "rig", "target": "/Tip",
                    "peer": "scene:/Hud", "list": ["/", "scene:/Hud/Gauge"]}],
    "children": [{"name": "Tip"}]})"));
  // Player is written before the Hud it refers to, and Hud refers back into Player's copy. Scene
  // references must therefore wait until all objects, including the template copies, are in place.
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "Player", "template": "Rig"},
    {"name": "Hud", "components": [{"type": "Recorder", "label": "hud", "target": "scene:/Player/Tip"}],
     "children": [{"name": "Gauge"}]}]})");
  auto* rig = engine.scene()->find("/Player")->getComponent<Recorder>();
  EXPECT_EQ(rig->target, engine.scene()->find("/Player/Tip"));
  EXPECT_EQ(rig->peer->label, "hud");
  ASSERT_EQ(rig->list.size(), 2u);
  // In a template "/" is the template's own root, so in the copy it means the object that was
  // placed.
  EXPECT_EQ(rig->list[0], &rig->object());
  EXPECT_EQ(rig->list[1], engine.scene()->find("/Hud/Gauge"));
  // In the scene's own text "scene:/Player/Tip" means the same as "/Player/Tip", so the prefix is
  // allowed there too.
  EXPECT_EQ(engine.scene()->find("/Hud")->getComponent<Recorder>()->target, rig->target);

  // Placed where its scene reference has nothing to meet, it is refused with
  // the template's file, the object and the field.
  try {
    engine.loadSceneFromJson("bare.json", R"({"objects": [{"name": "Player", "template": "Rig"}]})");
    FAIL() << "a dangling scene reference was accepted";
  } catch (const platform::LoadError& e) {
    const std::string what = e.what();
    for (const char* word : {"template Rig", "/Player (Recorder)", "no object at scene:/Hud"})
      EXPECT_NE(what.find(word), std::string::npos) << what << " lacks " << word;
  }
  // A broken own reference is still refused when the template is first read.
  EXPECT_THROW(engine.templates().add("Bent", nlohmann::json::parse(
                   R"({"name": "Bent", "components": [{"type": "Recorder", "target": "/Nope", "peer": "scene:/X"}]})")),
               platform::LoadError);
}

// A board tile as a template: the placing reaches its label by path.
const char* kTile = R"({"name": "Tile",
  "components": [{"type": "Recorder", "label": "tile", "target": "/Label"}],
  "children": [{"name": "Label", "components": [{"type": "Recorder", "label": "label", "number": 1}],
                "children": [{"name": "Lock", "active": false}]}]})";

TEST_F(SceneFiles, PlacingsReachTheTemplatesChildrenByPath) {
  engine.templates().add("Tile", nlohmann::json::parse(kTile));
  // A key in "set" is a path below the placed object followed by a component type, and a bare type
  // means the root's own component. Ending in "object" instead, it addresses the child object
  // itself: its active flag, position and name.
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "Board", "children": [{"name": "Tile3", "template": "Tile",
      "set": {"Recorder": {"label": "third"},
              "Label/Recorder": {"words": "MISSION 3", "target": "/Board"},
              "Label/Lock/object": {"active": true, "position": [1, 2, 3], "name": "Open"}}}]}]})");
  platform::SceneObject* tile = engine.scene()->find("/Board/Tile3");
  ASSERT_NE(tile, nullptr);
  auto* label = tile->find("Label")->getComponent<Recorder>();
  EXPECT_EQ(tile->getComponent<Recorder>()->label, "third");
  EXPECT_EQ(label->words, "MISSION 3");
  EXPECT_EQ(label->number, 1);  // what the placing leaves alone stays the template's
  EXPECT_EQ(label->target, engine.scene()->find("/Board"));  // placings' paths start where they are written
  // The placing renamed Lock to Open, so the child is found under its new name even though the key
  // that reached it used the old one.
  platform::SceneObject* open = engine.scene()->find("/Board/Tile3/Label/Open");
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->activeSelf());
  EXPECT_EQ(open->transform().localPosition(), platform::Vec3(1, 2, 3));
}

TEST_F(SceneFiles, RowsWrittenOnceBecomeNumberedSteppedCopies) {
  engine.templates().add("Tile", nlohmann::json::parse(kTile));
  // Copies are numbered from 1 unless "from" says otherwise, and {i:2} pads the number to two
  // digits, so 3 becomes "03". Numbering happens before references are resolved, which lets
  // "/Path{i}" in the third tile find Path3. A step key such as "Label/Recorder.number" names a
  // value that must already be written, because the step is added to it.
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "Path{i}", "position": [0, 0, 10], "repeat": {"count": 5, "step": {"position": [0, 0, 5]}}},
    {"name": "Tile{i}", "template": "Tile", "position": [0, 1, 0],
     "repeat": {"count": 5, "columns": 2, "step": {"position": [2, 0, 0], "Label/Recorder.number": 10},
                "rowStep": {"position": [0, -3, 0]}},
     "set": {"Label/Recorder": {"number": 1, "words": "MISSION {i:2}", "target": "/Path{i}"}}},
    {"name": "Row", "children": [
      {"name": "M{k}", "repeat": {"count": 3, "from": 0, "as": "k"},
       "components": [{"type": "Recorder", "speed": 0.5, "label": "m{k} {i}"}]}]}]})");
  platform::Scene& scene = *engine.scene();
  EXPECT_EQ(scene.find("/Path2")->transform().localPosition(), platform::Vec3(0, 0, 15));
  // Five tiles two to a row: Tile5 is column 0 of row 2.
  const platform::Vec3 expected[] = {{0, 1, 0}, {2, 1, 0}, {0, -2, 0}, {2, -2, 0}, {0, -5, 0}};
  // A step counts columns, not copies. Tile4 is column 1 of row 1, so its number is 1 + 10 = 11
  // and its position is (2, 1 - 3, 0). Tile5 starts a new row and is back at 1.
  const int numbers[] = {1, 11, 1, 11, 1};
  for (int i = 1; i <= 5; ++i) {
    platform::SceneObject* tile = scene.find("/Tile" + std::to_string(i));
    ASSERT_NE(tile, nullptr) << i;
    EXPECT_EQ(tile->transform().localPosition(), expected[i - 1]) << i;
    auto* label = tile->find("Label")->getComponent<Recorder>();
    EXPECT_EQ(label->number, numbers[i - 1]) << i;
    EXPECT_EQ(label->words, "MISSION 0" + std::to_string(i));
    EXPECT_EQ(label->target, scene.find("/Path" + std::to_string(i)));
  }
  EXPECT_EQ(scene.find("/Tile6"), nullptr);
  EXPECT_EQ(scene.find("/Row/M2")->getComponent<Recorder>()->label, "m2 {i}");  // only its own name is replaced
}

TEST_F(SceneFiles, EachCopyTakesItsOwnValueFromTheRepeatsList) {
  engine.templates().add("Tile", nlohmann::json::parse(kTile));
  // A list under "each" replaces the written value, one entry per copy, and the entry is then
  // numbered: the first "red {i}" becomes "red 1". In the second object "Recorder.speed" reaches a
  // component written on the object itself, without a template or "set".
  engine.loadSceneFromJson("s", R"({"objects": [
    {"name": "Tile{i}", "template": "Tile", "position": [0, 1, 0], "scale": [1, 1, 1],
     "set": {"Label/Recorder": {"number": 1, "words": "W"}},
     "repeat": {"count": 3, "step": {"position": [2, 0, 0]},
                "each": {"Label/Recorder.words": ["red {i}", "blue", "red"], "Label/Recorder.number": [7, 1, 4],
                         "scale": [[1, 1, 1], [1, 2, 1], [3, 1, 1]]}}},
    {"name": "M{i}", "repeat": {"count": 2, "each": {"Recorder.speed": [0.25, 2]}},
     "components": [{"type": "Recorder", "speed": 1, "label": "m"}]}]})");
  platform::Scene& scene = *engine.scene();
  const std::string words[] = {"red 1", "blue", "red"};
  const int numbers[] = {7, 1, 4};
  const platform::Vec3 scales[] = {{1, 1, 1}, {1, 2, 1}, {3, 1, 1}};
  for (int i = 1; i <= 3; ++i) {
    platform::SceneObject* tile = scene.find("/Tile" + std::to_string(i));
    ASSERT_NE(tile, nullptr) << i;
    auto* label = tile->find("Label")->getComponent<Recorder>();
    EXPECT_EQ(label->words, words[i - 1]);  // texts in the list are numbered like any other
    EXPECT_EQ(label->number, numbers[i - 1]);
    EXPECT_EQ(tile->transform().localScale(), scales[i - 1]);
    // The x values are 0, 2 and 4, which floats hold exactly, so comparing without a tolerance is
    // sound.
    EXPECT_EQ(tile->transform().localPosition(), platform::Vec3(2.0f * static_cast<float>(i - 1), 1, 0));  // steps still apply
  }
  EXPECT_FLOAT_EQ(scene.find("/M1")->getComponent<Recorder>()->speed, 0.25f);
  EXPECT_FLOAT_EQ(scene.find("/M2")->getComponent<Recorder>()->speed, 2.0f);
  EXPECT_EQ(scene.find("/M2")->getComponent<Recorder>()->label, "m");
}

class BrokenPlacings : public SceneFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPlacings, AreRefusedNamingTheFileTheObjectAndTheKey) {
  engine.templates().add("Tile", nlohmann::json::parse(kTile));
  try {
    engine.loadSceneFromJson("bad.json", GetParam().json);
    FAIL() << "a broken placing was accepted";
  } catch (const platform::LoadError& e) {
    for (const auto& word : GetParam().mustMention)
      EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what() << " lacks " << word;
  }
}

// Errors in the repeat itself name the object as written, "/R{i}", since they concern the pattern
// and not one copy. Values under "step" and "each" are measured against the written value: a label
// written as "a" makes the entry 3 at index 2 the wrong kind. One key cannot be both stepped and
// listed. SameNameTwice has no {i} in its name, so its two copies would be siblings with the same
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPlacings,
    ::testing::Values(
        BrokenCase{"NoSuchChild", R"({"objects": [{"name": "T", "template": "Tile", "set": {"Lable/Recorder": {}}}]})",
                   {"bad.json", "/T", "set.Lable/Recorder", "no object \"Lable\""}},
        BrokenCase{"NoSuchComponent", R"({"objects": [{"name": "T", "template": "Tile", "set": {"Label/Lock/Recorder": {}}}]})",
                   {"bad.json", "/T/Label/Lock", "has no Recorder"}},
        BrokenCase{"BadChildField",
                   R"({"objects": [{"name": "T", "template": "Tile", "set": {"Label/Recorder": {"nmber": 2}}}]})",
                   {"bad.json", "/T/Label (Recorder).nmber", "unknown field"}},
        BrokenCase{"BadChildKey", R"({"objects": [{"name": "T", "template": "Tile", "set": {"Label/object": {"colour": 1}}}]})",
                   {"/T/Label", "colour"}},
        BrokenCase{"ChildGetsChildren",
                   R"({"objects": [{"name": "T", "template": "Tile", "set": {"Label/object": {"children": []}}}]})",
                   {"/T/Label", "children"}},
        BrokenCase{"RepeatWithoutCount", R"({"objects": [{"name": "R{i}", "repeat": {"from": 2}}]})", {"/R{i}", "repeat.count"}},
        BrokenCase{"RepeatTooMany", R"({"objects": [{"name": "R{i}", "repeat": {"count": 100000}}]})", {"repeat.count"}},
        BrokenCase{"RepeatUnknownKey", R"({"objects": [{"name": "R{i}", "repeat": {"count": 2, "stride": 1}}]})",
                   {"repeat", "stride"}},
        BrokenCase{"StepOfUnwrittenValue",
                   R"({"objects": [{"name": "R{i}", "repeat": {"count": 2, "step": {"Recorder.speed": 1}}}]})",
                   {"/R{i}", "Recorder.speed", "not written"}},
        BrokenCase{"StepOfWrongShape",
                   R"({"objects": [{"name": "R{i}", "position": [0, 0, 0], "repeat": {"count": 2, "step": {"position": 1}}}]})",
                   {"position", "must match"}},
        BrokenCase{"RowStepWithoutColumns",
                   R"({"objects": [{"name": "R{i}", "position": [0, 0, 0], "repeat": {"count": 2, "rowStep": {"position": [1, 0, 0]}}}]})",
                   {"rowStep", "columns"}},
        BrokenCase{"EachTooShort",
                   R"({"objects": [{"name": "R{i}", "position": [0, 0, 0],
                       "repeat": {"count": 3, "each": {"position": [[0, 0, 0], [1, 0, 0]]}}}]})",
                   {"bad.json", "/R{i}", "repeat.each.\"position\"", "2 values for 3 copies"}},
        BrokenCase{"EachNotAList", R"({"objects": [{"name": "R{i}", "position": [0, 0, 0], "repeat": {"count": 2, "each": {"position": 1}}}]})",
                   {"/R{i}", "repeat.each.\"position\"", "a list of 2 values"}},
        BrokenCase{"EachValueOfWrongKind",
                   R"({"objects": [{"name": "R{i}", "components": [{"type": "Recorder", "label": "a"}],
                       "repeat": {"count": 3, "each": {"Recorder.label": ["a", "b", 3]}}}]})",
                   {"bad.json", "/R{i}", "repeat.each.\"Recorder.label\"[2]", "expected a text", "found a number"}},
        BrokenCase{"EachColourTooShort",
                   R"({"objects": [{"name": "R{i}", "scale": [1, 1, 1], "repeat": {"count": 2, "each": {"scale": [[1, 1, 1], [1, 1]]}}}]})",
                   {"/R{i}", "[1]", "a list of 3 numbers", "found a list of 2 numbers"}},
        BrokenCase{"EachOfUnwrittenValue",
                   R"({"objects": [{"name": "R{i}", "repeat": {"count": 2, "each": {"Recorder.speed": [1, 2]}}}]})",
                   {"/R{i}", "Recorder.speed", "not written"}},
        BrokenCase{"EachAndStepOfOneKey",
                   R"({"objects": [{"name": "R{i}", "position": [0, 0, 0],
                       "repeat": {"count": 2, "step": {"position": [1, 0, 0]}, "each": {"position": [[0, 0, 0], [1, 0, 0]]}}}]})",
                   {"/R{i}", "position", "also steps"}},
        BrokenCase{"SameNameTwice", R"({"objects": [{"name": "R", "repeat": {"count": 2}}]})", {"/R", "name"}}),
    [](const auto& tc) { return tc.param.name; });

TEST_F(SceneFiles, ConsoleStyleTextRoundTrips) {
  engine.loadSceneFromJson("s", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  auto* a = engine.scene()->find("/A")->getComponent<Recorder>();
  // The smallest context the parsers here need: objects are looked up in the loaded scene, and no
  // template is ever found because no field parsed below asks for one.
  struct Ctx : platform::LoadContext {
    platform::Scene* s;
    platform::SceneObject* findObject(std::string_view p) const override { return s->find(p); }
    const platform::Template* findTemplate(std::string_view) const override { return nullptr; }
  } ctx;
  // The pointer has no initial value and must be set before the first parse of a reference. It
  // does not own the scene, so the context is usable only while that scene stays loaded.
  ctx.s = engine.scene();
  a->type().field("speed")->parse(*a, "2.25", ctx);
  // The same path twice gives two entries: a list keeps duplicates.
  a->type().field("list")->parse(*a, "[/A, /A]", ctx);
  EXPECT_FLOAT_EQ(a->speed, 2.25f);
  EXPECT_EQ(a->list.size(), 2u);
  // A fraction is refused for an integer field rather than cut down to 1.
  EXPECT_THROW(a->type().field("number")->parse(*a, "1.5", ctx), platform::LoadError);
  // The lookup returns null for a path with no object, and the parser turns that into a LoadError
  // instead of storing a null reference.
  EXPECT_THROW(a->type().field("target")->parse(*a, "/Missing", ctx), platform::LoadError);
}

}  // namespace
