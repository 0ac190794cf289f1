// The text field: it takes typed characters only while it has the keyboard,
// keeps to its limit without splitting a character, takes one back on
// backspace and hands its text to its bindings when return ends the edit.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using platform::InputField;
using widgettest::WidgetProbe;

namespace {

struct InputFields : ::testing::Test, widgettest::WidgetEngine {
  // The limit of 5 and the bindings set here are what the tests below count on. The frame at the
  // end lets the label take on the placeholder before a test reads it.
  void SetUp() override {
    load(R"([
      {"name": "Controller", "components": [{"type": "WidgetProbe"}]},
      {"name": "Field", "components": [{"type": "InputField", "placeholder": "YOUR NAME", "characterLimit": 5,
         "textComponent": "/Field/Label", "onEndEdit": [{"target": "/Controller", "operation": "Say"}]}],
       "children": [{"name": "Label", "components": [{"type": "Text"}]}]}])");
    engine.frames(1);
  }
  InputField& field() { return *get<InputField>("/Field"); }
  std::string shown() { return get<platform::Text>("/Field/Label")->text; }
  std::vector<std::string>& calls() { return get<WidgetProbe>("/Controller")->calls; }
  // Typed text is only queued on the input, so a frame must run before the field can react. The
  // same goes for key.
  void type(const std::string& s) {
    engine.input().typeText(s);
    engine.frames(1);
  }
  void key(const char* name) {
    engine.input().pressKey(name);
    engine.frames(1);
  }
};

TEST_F(InputFields, TakesTypingOnlyWhileFocusedAndHandsTheTextOnReturn) {
  EXPECT_EQ(shown(), "YOUR NAME");
  type("ann");  // no keyboard yet
  EXPECT_EQ(field().text, "");
  field().Focus();
  type("Ann");
  // The underscore is a cursor shown in the label while the field has the keyboard. It is gone
  // after return, and it is not part of the text handed to the binding.
  EXPECT_EQ(shown(), "Ann_");
  key("backspace");
  type("a");
  key("return");
  EXPECT_FALSE(field().focused());
  EXPECT_EQ(shown(), "Ana");
  EXPECT_EQ(calls(), (std::vector<std::string>{"Say Ana"}));
  // Return also gave up the keyboard, so this letter is ignored.
  type("x");
  EXPECT_EQ(field().text, "Ana");
}

// The limit counts characters, not bytes: of six two-byte letters five are kept, which makes ten
// bytes. Tabs and line breaks are dropped without using up room, and backspace on empty text does
// nothing.
TEST_F(InputFields, KeepsToItsLimitInWholeCharactersAndDropsControlCharacters) {
  struct Case {
    std::string typed;
    int backspaces;
    std::string kept;
  } cases[] = {
      {"abcdefgh", 0, "abcde"},
      {"a\tb\nc", 0, "abc"},
      {"Zo\xc3\xab", 1, "Zo"},                      // the two-byte letter goes whole
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 0, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
      {"", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The scene is loaded once for all cases, so the text of the case before must be cleared or it
    // would use up the limit.
    field().text.clear();
    field().Focus();
    type(c.typed);
    for (int i = 0; i < c.backspaces; ++i) key("backspace");
    EXPECT_EQ(field().text, c.kept);
  }
}

TEST_F(InputFields, ANonInteractableFieldNeverTakesTheKeyboard) {
  field().interactable = false;
  // Focus is refused here, so return has no edit to end and the binding is not called.
  field().Focus();
  type("abc");
  key("return");
  EXPECT_FALSE(field().focused());
  EXPECT_EQ(field().text, "");
  EXPECT_TRUE(calls().empty());
}

}  // namespace
