/*
 * Implements commands that read or write game state by name. get and set reach a component's field
 * through reflection and static goes to the registry of shared fields, while text, fill and
 * interactable read members of a widget directly. Objects are resolved afresh on every run and
 * nothing is cached. Reads hand back text, which Console prints or expect compares; writes hand
 * back an empty success.
 */
#include "app/console/FieldCommands.h"

#include "app/console/ArgumentText.h"
#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "app/console/SceneLoadContext.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

// Dereferences r.object, so it may be called only after r.ok() has held.
std::string lacks(const Resolved& r, const char* widget) {
  return r.object->path() + " has no " + widget + " (it holds " + ObjectResolver::componentNames(*r.object) + ")";
}

CommandResult get(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  // The resolved object goes into fieldOf untested, so the single check of f.ok() has to stand for
  // both the object and the field.
  const ResolvedField f = ObjectResolver::fieldOf(ctx.resolver().resolve(cmd.arg(0).text), cmd.arg(1).text);
  if (!f.ok()) return CommandResult::fail(f.error);
  return CommandResult::read(f.field->show(*f.component));
}

CommandResult set(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  // OBJ is argument 0, Field 1, "=" 2 and VALUE 3. The table already demands four words, so what
  // is left to fail here is a third word that is not a bare "=".
  const ConsoleToken* value = ArgumentText::assignedValue(cmd, 2);
  if (!value || cmd.argCount() != 4) return CommandResult::fail("expected: set OBJ Field = VALUE");
  const ResolvedField f = ObjectResolver::fieldOf(ctx.resolver().resolve(cmd.arg(0).text), cmd.arg(1).text);
  if (!f.ok()) return CommandResult::fail(f.error);
  // A value that does not parse is an ordinary failed command, and the script may go on. Let
  // through, an exception derived from std::exception would reach Console::execute and end the
  // session as fatal.
  try {
    f.field->parse(*f.component, value->text, SceneLoadContext(ctx.engine()));
  } catch (const platform::LoadError& e) {
    return CommandResult::fail(f.component->type().name + "." + f.field->name() + ": " + e.what());
  }
  return CommandResult::done();
}

// One word reads the field and three words write it. Two words pass the table's range of 1 to 3
// and are refused here, because assignedValue needs a word after the "=".
CommandResult staticField(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const std::string& name = cmd.arg(0).text;
  const platform::StaticField* f = platform::StaticRegistry::instance().find(name);
  if (!f) {
    // The dot only picks the message, after the lookup has failed: "hp" is told the expected form,
    // "Foo.hp" that no such field exists.
    if (name.find('.') == std::string::npos) return CommandResult::fail("expected Class.field, got " + ConsoleCommand::quoteIfNeeded(name));
    return CommandResult::fail("no shared field named " + name);
  }
  if (cmd.argCount() == 1) return CommandResult::read(f->show());
  const ConsoleToken* value = ArgumentText::assignedValue(cmd, 1);
  if (!value || cmd.argCount() != 3) return CommandResult::fail("expected: static Class.field [= VALUE]");
  try {
    f->parse(value->text, SceneLoadContext(ctx.engine()));
  } catch (const platform::LoadError& e) {
    return CommandResult::fail(name + ": " + e.what());
  }
  return CommandResult::done();
}

CommandResult text(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const platform::Text* t = ObjectResolver::widgetOf<platform::Text>(r);
  if (!t) return CommandResult::fail(lacks(r, "Text"));
  // The text is returned unquoted, so one with line breaks prints over several lines.
  return CommandResult::read(t->text);
}

CommandResult fill(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const platform::Image* i = ObjectResolver::widgetOf<platform::Image>(r);
  if (!i) return CommandResult::fail(lacks(r, "Image"));
  // expect reads this text back as a number and allows a small tolerance, so rounding in the last
  // digits does not fail a check.
  return CommandResult::read(platform::text::formatFloat(i->fillAmount));
}

CommandResult interactable(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  // The first widget found answers, in the order Button, Slider, Scrollbar. This is the widget's
  // own flag alone: an inactive button can read "true" and still refuse a press.
  if (const platform::Button* b = ObjectResolver::widgetOf<platform::Button>(r))
    return CommandResult::read(b->interactable ? "true" : "false");
  if (const platform::Slider* s = ObjectResolver::widgetOf<platform::Slider>(r))
    return CommandResult::read(s->interactable ? "true" : "false");
  if (const platform::Scrollbar* s = ObjectResolver::widgetOf<platform::Scrollbar>(r))
    return CommandResult::read(s->interactable ? "true" : "false");
  return CommandResult::fail(lacks(r, "Button, Slider or Scrollbar"));
}

}  // namespace

// The flag after the summary lets a command follow expect; the two numbers bound the words after
// its name. The functions index their arguments on the strength of those bounds, so lowering a
// minimum calls for a check in the function.
void addFieldCommands(CommandTable& t) {
  t.add({"get", "get OBJ Field", "a field of OBJ's component, as text", true, 2, 2, get});
  t.add({"set", "set OBJ Field = VALUE", "write a field of OBJ's component", false, 4, 4, set});
  t.add({"static", "static Class.field [= VALUE]", "read or write a class-level shared field", true, 1, 3, staticField});
  t.add({"text", "text OBJ", "the text of the Text on OBJ", true, 1, 1, text});
  t.add({"fill", "fill OBJ", "the fill amount of the Image on OBJ", true, 1, 1, fill});
  t.add({"interactable", "interactable OBJ", "whether the Button (or Slider, Scrollbar) on OBJ is interactable", true, 1, 1, interactable});
}

}  // namespace app
