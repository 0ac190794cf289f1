/*
 * Turns console lines into the acts of a player. The widget commands resolve their first word to a
 * scene object, look up the component they need and ask it to act, so a refusal comes back as a
 * failed line with its reason. The others hand keys, text, pad axes or the pointer to the engine's
 * input and return at once, without running a frame. addInputCommands puts the handlers in the
 * table under the names a client types.
 */
#include "app/console/InputCommands.h"

#include "app/BackKey.h"
#include "app/console/ArgumentText.h"
#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace app {

namespace {

std::string where(const Resolved& r) { return r.object->path(); }

CommandResult press(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  // widgetOf falls back to the object's own Button when the words name a component of another
  // type, so "@Text" finds the Button beside that Text.
  platform::Button* b = ObjectResolver::widgetOf<platform::Button>(r);
  if (!b) return CommandResult::fail(where(r) + " has no Button (it holds " + ObjectResolver::componentNames(*r.object) + ")");
  // The known reasons are tested one by one so that each gets its own message; press() can still
  // refuse, and its result is checked as well.
  if (!b->object().activeInHierarchy()) return CommandResult::fail("the button " + where(r) + " is not active");
  if (!b->interactable) return CommandResult::fail("the button " + where(r) + " is not interactable");
  if (!b->press()) return CommandResult::fail("the button " + where(r) + " did not take the press (disabled)");
  return CommandResult::done();
}

CommandResult call(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const std::string& name = cmd.arg(1).text;
  platform::Component* c = ObjectResolver::componentWithOperation(r, name);
  // Words that name a component limit the search to it, so this message speaks of that type alone;
  // otherwise each component on the object was a candidate.
  if (!c && r.component) return CommandResult::fail(r.component->type().name + " has no operation \"" + name + "\"");
  if (!c)
    return CommandResult::fail("no component on " + where(r) + " has an operation \"" + name + "\" (it holds " +
                               ObjectResolver::componentNames(*r.object) + ")");
  const platform::OperationInfo* op = c->type().operation(name);
  // The count includes the object and the operation, so "call OBJ Operation ARG" makes 3 and the
  // argument is arg(2).
  const bool given = cmd.argCount() == 3;
  // A missing or a surplus argument fails before the operation runs, so an argument reaches call()
  // just when the operation takes one.
  if (op->takesArgument && !given)
    return CommandResult::fail(c->type().name + "." + name + " takes an argument: call OBJ " + name + " ARG");
  if (!op->takesArgument && given) return CommandResult::fail(c->type().name + "." + name + " takes no argument");
  op->call(*c, given ? std::string_view(cmd.arg(2).text) : std::string_view());
  return CommandResult::done();
}

CommandResult drag(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const std::string& pad = cmd.arg(0).text;
  if (pad != "cam" && pad != "rot") return CommandResult::fail(ArgumentText::badValue("PAD", "cam or rot", pad));
  // Both numbers are parsed before anything is set, so a bad V does not leave a new H behind.
  const auto h = ArgumentText::number(cmd.arg(1).text);
  const auto v = ArgumentText::number(cmd.arg(2).text);
  if (!h) return CommandResult::fail(ArgumentText::badValue("H", "a number", cmd.arg(1).text));
  if (!v) return CommandResult::fail(ArgumentText::badValue("V", "a number", cmd.arg(2).text));
  ctx.engine().input().setPadAxes(pad, static_cast<float>(*h), static_cast<float>(*v));
  return CommandResult::done();
}

CommandResult slider(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  platform::Slider* s = ObjectResolver::widgetOf<platform::Slider>(r);
  if (!s) return CommandResult::fail(where(r) + " has no Slider (it holds " + ObjectResolver::componentNames(*r.object) + ")");
  const auto value = ArgumentText::number(cmd.arg(1).text);
  if (!value) return CommandResult::fail(ArgumentText::badValue("VALUE", "a number", cmd.arg(1).text));
  // Unlike press, this makes no separate tests for active and interactable: slide() reports a
  // refusal by returning false, and one message covers both.
  if (!s->slide(static_cast<float>(*value)))
    return CommandResult::fail("the slider " + where(r) + " is not interactable or not active");
  return CommandResult::done();
}

CommandResult scroll(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  platform::Scrollbar* s = ObjectResolver::widgetOf<platform::Scrollbar>(r);
  if (!s) return CommandResult::fail(where(r) + " has no Scrollbar (it holds " + ObjectResolver::componentNames(*r.object) + ")");
  const auto value = ArgumentText::number(cmd.arg(1).text);
  if (!value) return CommandResult::fail(ArgumentText::badValue("VALUE", "a number", cmd.arg(1).text));
  if (!s->scroll(static_cast<float>(*value)))
    return CommandResult::fail("the scroll bar " + where(r) + " is not interactable or not active");
  return CommandResult::done();
}

// Done means the key was handed to the input; its effect belongs to the next frame, so a script
// runs one before it looks at the result.
CommandResult key(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  ctx.engine().input().pressKey(cmd.arg(0).text);
  return CommandResult::done();
}

// The back key as a player's keyboard gives it; reads the button it will
// press on the next frame, as the screen stands now ("none" when it does nothing).
CommandResult back(ConsoleContext& ctx, const ConsoleCommand&) {
  ctx.engine().input().pressKey("escape");
  const platform::Button* b = BackKey::target(ctx.engine());
  return CommandResult::read(b ? b->object().path() : "none");
}

// The text is a single argument, which is why the help asks for quotes: type "two words".
CommandResult type(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  ctx.engine().input().typeText(cmd.arg(0).text);
  return CommandResult::done();
}

CommandResult pointer(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const auto x = ArgumentText::number(cmd.arg(0).text);
  const auto y = ArgumentText::number(cmd.arg(1).text);
  if (!x) return CommandResult::fail(ArgumentText::badValue("X", "a number", cmd.arg(0).text));
  if (!y) return CommandResult::fail(ArgumentText::badValue("Y", "a number", cmd.arg(1).text));
  ctx.engine().input().setPointer(platform::Vec2(static_cast<float>(*x), static_cast<float>(*y)));
  return CommandResult::done();
}

}  // namespace

// Each row gives the name, the usage, the help, a flag, the least and most arguments, and the
// handler. Handlers read their required arguments without counting them, so these bounds must
// match: call takes 2 to 3 because its third is optional. back alone is marked true, being the one
// handler here that returns a value.
void addInputCommands(CommandTable& t) {
  t.add({"press", "press OBJ", "press the Button on OBJ (it must be active and interactable)", false, 1, 1, press});
  t.add({"call", "call OBJ Operation [ARG]", "call a button operation of OBJ's component", false, 2, 3, call});
  t.add({"drag", "drag cam|rot H V", "the touch pad's axis values for the next frame", false, 3, 3, drag});
  t.add({"slider", "slider OBJ VALUE", "move the Slider on OBJ as the player would", false, 2, 2, slider});
  t.add({"scroll", "scroll OBJ VALUE", "move the Scrollbar on OBJ as the player would (0..1)", false, 2, 2, scroll});
  t.add({"key", "key NAME", "a key goes down in the next frame (\"space\", \"escape\", \"a\")", false, 1, 1, key});
  t.add({"back", "back", "the back key (Escape) goes down in the next frame; reads the button it presses", true, 0, 0, back});
  t.add({"type", "type TEXT", "characters typed on the keyboard in the next frame (quote text with spaces)", false, 1, 1, type});
  t.add({"pointer", "pointer X Y", "move the pointer", false, 2, 2, pointer});
}

}  // namespace app
