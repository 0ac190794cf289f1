// What the page's text box needs of the game's text fields on a touch screen:
// where each field is drawn and which has the keyboard, and the box's text put
// into the focused field as typing, so the field's limit holds and a shorter
// text (the box's backspace) takes characters back.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/ui/InputField.h"
#include "render/window/TextEntry.h"

namespace {

using platform::Vec2;

TEST(TextEntry, FieldsAreFoundWhereDrawnAndTakeTheBoxsText) {
  rendertest::SceneEngine game;
  game.load(R"([{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Name", "components": [
       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [100, 200], "size": [400, 40]},
       {"type": "InputField", "characterLimit": 5}]},
    {"name": "Hidden", "active": false, "components": [
       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 0], "size": [10, 10]},
       {"type": "InputField"}]}]}])");
  game.engine.frames(1);
  platform::InputField& name = *game.get<platform::InputField>("/Canvas/Name");

  // At twice the reference size, in pixels from the upper left.
  std::vector<render::TextEntry::Field> fields = render::TextEntry::fields(*game.engine.scene(), {2560, 1440});
  ASSERT_EQ(fields.size(), 1u) << "only the active field";
  EXPECT_EQ(fields[0].path, "/Canvas/Name");
  EXPECT_EQ(fields[0].at, Vec2(200, 1440 - 480));
  EXPECT_EQ(fields[0].size, Vec2(800, 80));
  EXPECT_FALSE(fields[0].focused);
  EXPECT_FALSE(render::TextEntry::replaceText(game.engine, "ann")) << "no field has the keyboard";
  game.engine.frames(1);
  EXPECT_EQ(name.text, "");

  name.Focus();
  EXPECT_TRUE(render::TextEntry::fields(*game.engine.scene(), {2560, 1440})[0].focused);
  struct Case {
    const char* box;
    const char* field;
  };
  for (const Case& c : {Case{"ann", "ann"}, Case{"annabel", "annab"}, Case{"an", "an"}, Case{"a\tb", "ab"},
                        Case{"", ""}}) {
    SCOPED_TRACE(c.box);
    EXPECT_TRUE(render::TextEntry::replaceText(game.engine, c.box));
    game.engine.frames(1);
    EXPECT_EQ(name.text, c.field);
  }
}

}  // namespace
