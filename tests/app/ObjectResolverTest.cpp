/*
 * Loads a small scene from JSON and asks an ObjectResolver to turn words into objects, components
 * and fields. The words are either a path from the root or a type after @, which a field and a
 * list index may follow. The result carries an object and perhaps a component, or else an error
 * text, and can be handed on to the static fieldOf and widgetOf. Two probe components supply
 * fields of known content, and some tests change the scene through the engine to see how null and
 * destroyed targets are treated.
 */
#include "app/console/ObjectResolver.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace resolvertest {

// Has one field of each shape the resolver must tell apart: a plain number, an object, a component
// and a list of objects. The pointers are not owned, and destroying a target does not clear them.
class ResolverProbe : public platform::Component {
  SNIPER_COMPONENT(ResolverProbe)
 public:
  int number = 0;
  platform::SceneObject* target = nullptr;
  platform::Text* label = nullptr;
  std::vector<platform::SceneObject*> items;
};

// Placed only on the inactive object, so that a search by this type has no active match to prefer.
class LonelyProbe : public platform::Component {
  SNIPER_COMPONENT(LonelyProbe)
 public:
  int number = 0;
};

// The names given here are the ones used in the scene's JSON and after the dot in @Type.field.
SNIPER_DEFINE_TYPE(ResolverProbe, "ResolverProbe", [](auto& t) {
  t.field("number", &ResolverProbe::number);
  t.field("target", &ResolverProbe::target);
  t.field("label", &ResolverProbe::label);
  t.field("items", &ResolverProbe::items);
})
SNIPER_DEFINE_TYPE(LonelyProbe, "LonelyProbe", [](auto& t) { t.field("number", &LonelyProbe::number); })

namespace {

// The inactive probe comes first in scene order, so "@ResolverProbe" must
// skip it for the active one.
constexpr const char* kScene = R"({"objects": [
  {"name": "Off", "active": false, "components": [
    {"type": "ResolverProbe", "number": 1},
    {"type": "LonelyProbe", "number": 7}]},
  {"name": "Root", "components": [
    {"type": "ResolverProbe", "number": 2, "target": "/Root/Child", "label": "/Other",
     "items": ["/Root/Child", "/Other"]}],
   "children": [
    {"name": "Child", "components": [{"type": "Text", "text": "child"}]},
    {"name": "Two Words", "children": [{"name": "Leaf"}]}]},
  {"name": "Other", "components": [{"type": "Text", "text": "other"}, {"type": "ResolverProbe", "number": 3}]}
]})";

// The framework builds a new fixture for each test, so objects switched off or destroyed in one
// are back in the next.
class ObjectResolverTest : public ::testing::Test {
 protected:
  ObjectResolverTest() : engine_(".", platform::SceneList::of({})) { engine_.loadSceneFromJson("resolver", kScene); }
  // Made anew on each call from the engine's current scene.
  app::ObjectResolver resolver() { return app::ObjectResolver(engine_.scene()); }
  platform::Engine engine_;
};

struct FoundCase {
  const char* words;
  const char* path;
  const char* componentType;  // "" when the words name only an object
  int number;                 // the probe's number, when the component is one
};

// Children come before the next root object, so @Text gives /Root/Child and not /Other. Of the
// three objects with a ResolverProbe, /Off is skipped as inactive and /Root, with number 2, comes
// ahead of /Other with 3.
TEST_F(ObjectResolverTest, FindsPathsTypesAndReferences) {
  const FoundCase cases[] = {
      {"/Root", "/Root", "", 0},
      {"/Root/Two Words/Leaf", "/Root/Two Words/Leaf", "", 0},
      {"/Off", "/Off", "", 0},  // inactive objects are still found by path
      {"@ResolverProbe", "/Root", "ResolverProbe", 2},
      {"@LonelyProbe", "/Off", "LonelyProbe", 7},  // the only one, though inactive
      {"@Text", "/Root/Child", "Text", 0},
      {"@ResolverProbe.target", "/Root/Child", "", 0},
      {"@ResolverProbe.label", "/Other", "Text", 0},
      {"@ResolverProbe.items[0]", "/Root/Child", "", 0},
      {"@ResolverProbe.items[1]", "/Other", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const app::Resolved r = resolver().resolve(c.words);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_NE(r.object, nullptr);
    EXPECT_EQ(r.object->path(), c.path);
    if (*c.componentType) {
      ASSERT_NE(r.component, nullptr);
      EXPECT_EQ(r.component->type().name, c.componentType);
      // The number is compared only for the two probe types; the 0 in the Text rows is never
      // looked at.
      if (auto* probe = dynamic_cast<ResolverProbe*>(r.component)) {
        EXPECT_EQ(probe->number, c.number);
      }
      if (auto* lonely = dynamic_cast<LonelyProbe*>(r.component)) {
        EXPECT_EQ(lonely->number, c.number);
      }
    } else {
      EXPECT_EQ(r.component, nullptr);
    }
  }
}

struct FailCase {
  const char* words;
  const char* messagePart;
};

// A message only has to contain the given part. The list holds two items, so index 2 is the first
// one past the end.
TEST_F(ObjectResolverTest, FailuresSayWhatIsWrong) {
  const FailCase cases[] = {
      {"", "expected an object"},
      {"Root/Child", "write a path from the root (/Root/Child)"},
      {"/Root/Chld", "no object at /Root/Chld (/Root holds Child, Two Words)"},
      {"/Nowhere", "(the scene root holds Off, Root, Other)"},
      {"@NoSuchType", "no component type named \"NoSuchType\""},
      {"@Button", "no Button in scene resolver"},
      {"@ResolverProbe.missing", "ResolverProbe has no field \"missing\""},
      {"@ResolverProbe.number[0]", "is a single integer, not a list"},
      {"@ResolverProbe.items", "is a list; name an element"},
      {"@ResolverProbe.items[2]", "is null or past the end"},
      {"@ResolverProbe.items[x]", "expected @Type.field or @Type.field[N]"},
      {"@ResolverProbe.items[1", "expected @Type.field or @Type.field[N]"},
      {"@ResolverProbe.", "expected @Type.field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const app::Resolved r = resolver().resolve(c.words);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << r.error;
  }
}

TEST_F(ObjectResolverTest, NullReferenceAndNoSceneAreFailures) {
  // The active probe on /Other has no target.
  engine_.scene()->find("/Root")->setActive(false);
  const app::Resolved r = resolver().resolve("@ResolverProbe.target");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("refers to nothing (null)"), std::string::npos) << r.error;

  const app::Resolved none = app::ObjectResolver(nullptr).resolve("/Root");
  EXPECT_EQ(none.error, "no scene is loaded");
}

TEST_F(ObjectResolverTest, FieldsAndWidgetsComeFromTheNamedComponentOrTheObject) {
  // An object: the first component that has the field.
  const auto viaObject = app::ObjectResolver::fieldOf(resolver().resolve("/Other"), "number");
  // /Other holds a Text and then a probe. Text has no such field, so the search moves on to the
  // probe, whose number is 3.
  ASSERT_TRUE(viaObject.ok()) << viaObject.error;
  EXPECT_EQ(viaObject.field->show(*viaObject.component), "3");
  // A named component: only its own fields.
  const auto named = app::ObjectResolver::fieldOf(resolver().resolve("@ResolverProbe.label"), "number");
  EXPECT_NE(named.error.find("Text has no field \"number\""), std::string::npos) << named.error;
  const auto none = app::ObjectResolver::fieldOf(resolver().resolve("/Root/Child"), "number");
  EXPECT_NE(none.error.find("no component on /Root/Child has a field \"number\" (it holds Text)"), std::string::npos)
      << none.error;

  // A component of another type still names its object's widgets.
  const auto* text = app::ObjectResolver::widgetOf<platform::Text>(resolver().resolve("@ResolverProbe.label"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "other");
  // /Root has no Text of its own, only its child does, so this shows that children are not
  // searched. The next line shows that a failed lookup gives null too.
  EXPECT_EQ(app::ObjectResolver::widgetOf<platform::Text>(resolver().resolve("/Root")), nullptr);
  EXPECT_EQ(app::ObjectResolver::widgetOf<platform::Text>(resolver().resolve("/Missing")), nullptr);
}

TEST_F(ObjectResolverTest, DestroyedObjectsAreGoneEvenWhenStillReferenced) {
  engine_.scene()->find("/Root/Child")->destroy();
  EXPECT_TRUE(resolver().resolve("/Root/Child").ok());  // it lives until the end of the frame
  engine_.frame();
  EXPECT_FALSE(resolver().resolve("/Root/Child").ok());
  // The probe's fields still hold the old address; the resolver must not follow it.
  const app::Resolved r = resolver().resolve("@ResolverProbe.target");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("destroyed"), std::string::npos) << r.error;
  EXPECT_FALSE(resolver().resolve("@ResolverProbe.items[0]").ok());
  // One dead entry does not spoil the list: /Other was not destroyed, so the element that refers
  // to it still resolves.
  EXPECT_TRUE(resolver().resolve("@ResolverProbe.items[1]").ok());
}

}  // namespace
}  // namespace resolvertest
