// The controller's type table lists the fields of its parts under its own
// name, one hand-written line each. Every name must reach a variable of its
// own: two names bound to one variable would let a scene file or a console
// write meant for one field land in the other, and no behaviour test sees a
// field the scene does not wire.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "mission/General.h"
#include "mission/MissionFixture.h"
#include "platform/reflect/LoadContext.h"
#include "platform/reflect/TypeInfo.h"

namespace missiontest {
namespace {

// Only "null" and plain values are written here, so nothing is looked up.
struct NoLookups : platform::LoadContext {
  platform::SceneObject* findObject(std::string_view) const override { return nullptr; }
  const platform::Template* findTemplate(std::string_view) const override { return nullptr; }
};

// A value other than the shown one, or "" when there is none to write
// without a lookup (a list, an unwired reference).
std::string otherValue(const platform::FieldInfo& f, const std::string& shown) {
  const std::string kind = f.kind();
  if (kind == "bool") return shown == "true" ? "false" : "true";
  if (kind == "integer") return std::to_string(std::stoll(shown) + 7);
  if (kind == "number") return std::to_string(std::stod(shown) + 7.5);
  if (kind == "text") return shown + "x";
  if ((kind == "object" || kind == "component" || kind == "sound") && shown != "null") return "null";
  return "";
}

std::map<std::string, std::string> shownFields(const game::General& g) {
  std::map<std::string, std::string> out;
  for (const auto& f : g.type().fields) out[f->name()] = f->show(g);
  return out;
}

class GeneralFieldsTest : public MissionTest {
 public:
  GeneralFieldsTest() { useGameScenes(); }
};

TEST_F(GeneralFieldsTest, EachNameOfTheTableWritesOnlyItsOwnVariable) {
  play(29);  // the shipped scene wires the most fields in a shoot-back mission
  game::General& g = general();
  const NoLookups context;
  int written = 0;
  for (const auto& field : g.type().fields) {
    const std::map<std::string, std::string> before = shownFields(g);
    const std::string value = otherValue(*field, before.at(field->name()));
    if (value.empty()) continue;
    field->parse(g, value, context);
    ++written;
    const std::map<std::string, std::string> after = shownFields(g);
    for (const auto& [name, shown] : after) {
      if (name == field->name())
        EXPECT_NE(shown, before.at(name)) << name << " did not take " << value;
      else
        EXPECT_EQ(shown, before.at(name)) << "writing " << field->name() << " changed " << name;
    }
  }
  // Everything but the set-up list can be written (all references are wired).
  EXPECT_EQ(written, static_cast<int>(g.type().fields.size()) - 1);
}

}  // namespace
}  // namespace missiontest
