// Buttons: a press reaches the bound operations only when the button may be
// pressed, and a binding that cannot work is refused when the scene loads.
#include <gtest/gtest.h>

#include <functional>

#include "WidgetFixture.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"

using platform::Button;
using widgettest::OtherProbe;
using widgettest::WidgetProbe;

namespace {

struct Buttons : ::testing::Test, widgettest::WidgetEngine {
  WidgetProbe* probe() const { return get<WidgetProbe>("/Controller"); }
  // buttonExtra is pasted straight after the button's type, so it must be empty or start with a
  // comma to keep the JSON valid. OtherProbe stands before WidgetProbe on the controller on
  // purpose: the third binding names no type, so the order of the components decides which one
  // receives Hit.
  void loadMenu(const std::string& buttonExtra = "", bool panelActive = true) {
    load(R"([
      {"name": "Controller", "components": [{"type": "OtherProbe"}, {"type": "WidgetProbe"}]},
      {"name": "Panel", "active": )" + std::string(panelActive ? "true" : "false") + R"(, "children": [
        {"name": "Start", "components": [{"type": "Button" )" + buttonExtra + R"(, "onClick": [
          {"target": "/Controller", "type": "WidgetProbe", "operation": "Take", "argument": "3"},
          {"target": "/Controller", "type": "WidgetProbe", "operation": "Say", "argument": "go"},
          {"target": "/Controller", "operation": "Hit"}]}]}]}])");
  }
};

TEST_F(Buttons, PressCallsEveryBindingInOrderWithItsArgument) {
  loadMenu();
  Button* start = get<Button>("/Panel/Start");
  EXPECT_TRUE(start->press());
  // The untyped Hit is missing from this list because OtherProbe took it, so WidgetProbe records
  // just the two calls that name it, in file order.
  EXPECT_EQ(probe()->calls, (std::vector<std::string>{"Take 3", "Say go"}));
  // Without a type the first component having the operation takes the call.
  EXPECT_EQ(get<OtherProbe>("/Controller")->hits, 1);
  // Loading writes the type it found back into the binding, so an untyped binding no longer has an
  // empty type once the scene is up.
  EXPECT_EQ(start->onClick[2].type, "OtherProbe");
  EXPECT_EQ(start->presses(), 1);
}

// One way to make a button unpressable. arrange changes a freshly loaded menu, and name labels the
// failure output.
struct Refusal {
  const char* name;
  std::function<void(Buttons&)> arrange;
};

TEST_F(Buttons, APressIsRefusedWhenTheButtonCannotBePressed) {
  const Refusal cases[] = {
      {"not interactable", [](Buttons& t) { t.get<Button>("/Panel/Start")->interactable = false; }},
      {"own object inactive", [](Buttons& t) { t.find("/Panel/Start")->setActive(false); }},
      {"parent inactive", [](Buttons& t) { t.find("/Panel")->setActive(false); }},
      {"component disabled", [](Buttons& t) { t.get<Button>("/Panel/Start")->setEnabled(false); }},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own load, since the change made by the case before would otherwise still
    // block the press and hide a missing check.
    loadMenu();
    c.arrange(*this);
    EXPECT_FALSE(get<Button>("/Panel/Start")->press());
    // Both probes are checked because the bindings are split between them: Take and Say would show
    // up in calls, Hit in hits.
    EXPECT_TRUE(probe()->calls.empty());
    EXPECT_EQ(get<OtherProbe>("/Controller")->hits, 0);
  }
}

// The button's parent is inactive from the load on, so this covers bindings that must work
// although their button did not start out active. The same pointer is pressed before and after the
// panel is switched on.
TEST_F(Buttons, AButtonUnderAPanelLoadedInactiveWorksOnceShown) {
  loadMenu("", false);
  Button* start = get<Button>("/Panel/Start");
  EXPECT_FALSE(start->press());
  find("/Panel")->setActive(true);
  EXPECT_TRUE(start->press());
  // Two calls, not three or more: Take and Say from the second press. The refused first press left
  // nothing behind, and Hit went to OtherProbe.
  EXPECT_EQ(probe()->calls.size(), 2u);
}

TEST_F(Buttons, ABindingWhoseTargetWasDestroyedIsSkipped) {
  load(R"([
    {"name": "Gone", "components": [{"type": "WidgetProbe"}]},
    {"name": "Stays", "components": [{"type": "WidgetProbe"}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [
      {"target": "/Gone", "operation": "Hit"}, {"target": "/Stays", "operation": "Hit"}]}]}])");
  find("/Gone")->destroy();
  // A frame has to run before the lookup, so that the destroyed object is gone from the scene by
  // the time the button is pressed.
  engine.frame();
  ASSERT_EQ(find("/Gone"), nullptr);
  EXPECT_TRUE(get<Button>("/B")->press());
  // The dead binding comes first in the list, so this shows that skipping it does not stop the
  // ones after it, and that the press still counts as successful.
  EXPECT_EQ(get<WidgetProbe>("/Stays")->calls, std::vector<std::string>{"Hit"});
}

// One faulty onClick entry as raw JSON, with the pieces of text that the load error has to contain
// for it.
struct BadBinding {
  const char* name;
  const char* binding;
  std::vector<std::string> mentions;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const BadBinding& b, std::ostream* os) { *os << b.name; }

class ButtonBindingErrors : public ::testing::TestWithParam<BadBinding>, public widgettest::WidgetEngine {};

TEST_P(ButtonBindingErrors, AreRefusedAtLoadWithAClearMessageAndTheOldSceneStays) {
  // This scene must load first, as its object is the proof at the end that a failed load leaves
  // the running scene in place.
  load(R"([{"name": "Before"}])");
  const std::string json = R"({"objects": [
    {"name": "Controller", "components": [{"type": "WidgetProbe"}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [)" +
                           std::string(GetParam().binding) + "]}]}]}";
  // A try block is used rather than EXPECT_THROW because the message itself is examined. FAIL
  // returns from the test, so a load that wrongly succeeds does not go on to the last check.
  try {
    engine.loadSceneFromJson("broken", json);
    FAIL() << "loaded";
  } catch (const platform::LoadError& e) {
    const std::string message = e.what();
    for (const std::string& m : GetParam().mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
    // Whatever the fault, the message must also name the button's object and the field, so that
    // the faulty entry can be found in a large scene file.
    EXPECT_NE(message.find("/B"), std::string::npos) << message;
    EXPECT_NE(message.find("onClick"), std::string::npos) << message;
  }
  EXPECT_NE(find("/Before"), nullptr);
}

// Each name becomes part of the test's name through the lambda at the end, so names must be unique
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Widgets, ButtonBindingErrors,
    ::testing::Values(
        BadBinding{"MissingObject", R"({"target": "/Nowhere", "operation": "Hit"})", {"/Nowhere"}},
        BadBinding{"TypeNotOnTarget", R"({"target": "/Controller", "type": "Button", "operation": "Hit"})",
                   {"/Controller", "Button"}},
        BadBinding{"UnknownOperation", R"({"target": "/Controller", "type": "WidgetProbe", "operation": "Jump"})",
                   {"WidgetProbe", "Jump"}},
        BadBinding{"NoComponentHasIt", R"({"target": "/Controller", "operation": "Jump"})", {"/Controller", "Jump"}},
        BadBinding{"NoOperationKey", R"({"target": "/Controller"})", {"operation"}},
        BadBinding{"MisspeltKey", R"({"target": "/Controller", "operation": "Hit", "args": "1"})", {"args"}},
        BadBinding{"NotAnObject", R"("/Controller.Hit")", {"target"}}),
    [](const auto& tc) { return tc.param.name; });

TEST_F(Buttons, TheConsoleFormReadsBackAndIsCheckedLikeTheFile) {
  loadMenu();
  Button* start = get<Button>("/Panel/Start");
  const platform::FieldInfo* field = start->type().field("onClick");
  const std::string shown = field->show(*start);
  // The console form is target, colon, type, dot, operation, then the argument in parentheses if
  // there is one. The third entry shows OtherProbe although the file gave no type, because the
  // resolved type is what gets printed.
  EXPECT_EQ(shown, "[/Controller:WidgetProbe.Take(3), /Controller:WidgetProbe.Say(go), /Controller:OtherProbe.Hit]");
  widgettest::SceneContext ctx(engine.scene());
  // The comma inside the parentheses belongs to the argument and does not separate entries: Say
  // receives the single text "a, b". The second entry leaves out the type, which is looked up
  // again as it is on loading.
  field->parse(*start, "[/Controller:WidgetProbe.Say(a, b), /Controller:Hit]", ctx);
  EXPECT_EQ(field->show(*start), "[/Controller:WidgetProbe.Say(a, b), /Controller:OtherProbe.Hit]");
  start->press();
  EXPECT_EQ(probe()->calls, std::vector<std::string>{"Say a, b"});
  // Jump exists on no probe, and the bare Hit below names no target object. Both are refused with
  // the same error type as a bad scene file.
  EXPECT_THROW(field->parse(*start, "[/Controller:WidgetProbe.Jump]", ctx), platform::LoadError);
  EXPECT_THROW(field->parse(*start, "[Hit]", ctx), platform::LoadError);
}

}  // namespace
