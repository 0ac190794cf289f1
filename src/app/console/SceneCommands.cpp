/*
 * Loads scenes, runs frames, and reports on or switches the objects of the current scene. A
 * handler checks its words, acts on the engine or on a resolved object, and returns a failure as a
 * message. frames and seconds both end in runFrames, which steps the engine itself; tree and
 * fields collect many lines into one result, while the other queries read a single one. Nothing is
 * kept between commands, so each handler asks the engine for the scene anew.
 */
#include "app/console/SceneCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/console/ArgumentText.h"
#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace app {

namespace {

// Headless frames are 1/40 s of real time.
constexpr double kFramesPerSecond = 40.0;
// One command runs at most this many frames (almost seven hours of game
// time), so a mistyped count ends instead of running for ever.
constexpr long long kMaxFrames = 1000000;
// 1000000 / 40 is 25000, so the longest allowed S comes out at exactly kMaxFrames frames.
constexpr double kMaxSeconds = kMaxFrames / kFramesPerSecond;

// Runs frames one by one, stopping at a scene load that failed in play (the
// console reports it).
CommandResult runFrames(ConsoleContext& ctx, long long n) {
  platform::Engine& e = ctx.engine();
  // With n at 0 or an error already set, no frame runs; stopping early still returns done.
  for (long long i = 0; i < n && e.fatalError().empty(); ++i) e.frame();
  return CommandResult::done();
}

CommandResult load(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const std::string& which = cmd.arg(0).text;
  try {
    // A whole number is taken as an index, so a scene whose name is just digits can be loaded by
    // its index alone. The range is tested before the cast to int; with 3 scenes, 0 to 2 pass.
    if (auto index = ArgumentText::integer(which)) {
      if (*index < 0 || *index >= static_cast<long long>(ctx.engine().sceneList().size()))
        return CommandResult::fail("no scene with index " + which + " (the build has " +
                                   std::to_string(ctx.engine().sceneList().size()) + ")");
      ctx.engine().loadSceneNow(static_cast<int>(*index));
    } else {
      ctx.engine().loadSceneNow(which);
    }
  } catch (const platform::LoadError& e) {
    return CommandResult::fail(e.what());
  }
  return CommandResult::done();
}

CommandResult frames(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const auto n = ArgumentText::integer(cmd.arg(0).text);
  if (!n || *n < 0 || *n > kMaxFrames)
    return CommandResult::fail(ArgumentText::badValue(
        "N", "a whole number of frames from 0 to " + std::to_string(kMaxFrames), cmd.arg(0).text));
  return runFrames(ctx, *n);
}

// Part of a frame counts as a whole one: 0.03 s is 1.2 frames and runs 2, 0.025 s runs 1, and 0
// runs none.
CommandResult seconds(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const auto s = ArgumentText::number(cmd.arg(0).text);
  if (!s || *s < 0 || *s > kMaxSeconds)
    return CommandResult::fail(ArgumentText::badValue(
        "S", "seconds from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)), cmd.arg(0).text));
  // A hair below whole frames so 0.1 * 40 is 4 frames, not 5.
  return runFrames(ctx, static_cast<long long>(std::ceil(*s * kFramesPerSecond - 1e-9)));
}

CommandResult sceneInfo(ConsoleContext& ctx, const ConsoleCommand&) {
  const platform::Scene* s = ctx.engine().scene();
  if (!s) return CommandResult::fail("no scene is loaded");
  return CommandResult::read(std::to_string(s->index()) + " " + s->name());
}

CommandResult timescale(ConsoleContext& ctx, const ConsoleCommand&) {
  return CommandResult::read(platform::text::formatFloat(ctx.engine().time().timeScale));
}

CommandResult count(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const platform::TypeInfo* type = platform::TypeRegistry::instance().find(cmd.arg(0).text);
  if (!type) return CommandResult::fail("no component type named " + ConsoleCommand::quoteIfNeeded(cmd.arg(0).text));
  const platform::Scene* s = ctx.engine().scene();
  long long n = 0;
  // An unknown type fails, but a missing scene counts as 0. Type tables are compared by address,
  // so a component counts only if its own type() is that very one, not for being derived from it.
  if (s)
    for (platform::Component* c : s->componentsOfType<platform::Component>())
      if (&c->type() == type) ++n;
  return CommandResult::read(std::to_string(n));
}

CommandResult active(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  return CommandResult::read(r.object->activeInHierarchy() ? "true" : "false");
}

// Degrees to two places, without trailing zeros: "30", "-12.5".
std::string degreesText(float degrees) {
  char buf[32];
  // Adding 0.0f turns a negative zero into plain zero: -0.001 rounds to -0 and prints as "0.00".
  // Stripping zeros stops at the point, so "30.00" becomes "30." and then "30", keeping the 0 of
  // 30.
  std::snprintf(buf, sizeof buf, "%.2f", std::round(degrees * 100.0f) / 100.0f + 0.0f);
  std::string text = buf;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// Where the object looks in the world: yaw about y from +z towards +x, pitch
// positive looking down (as the rifle's rig turns).
CommandResult facing(ConsoleContext& ctx, const ConsoleCommand& cmd, bool yaw) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const platform::Vec3 f = r.object->transform().forward();
  // Facing +x gives atan2(1, 0), which is 90 degrees of yaw; an f.y of -0.5 gives a pitch of 30,
  // looking down. The clamp is there because rounding can leave f.y a hair outside -1 to 1, where
  // asin yields NaN.
  const float degrees = yaw ? std::atan2(f.x, f.z) : -std::asin(std::clamp(f.y, -1.0f, 1.0f));
  return CommandResult::read(degreesText(degrees * 180.0f / 3.14159265358979f));
}

CommandResult yawOf(ConsoleContext& ctx, const ConsoleCommand& cmd) { return facing(ctx, cmd, true); }
CommandResult pitchOf(ConsoleContext& ctx, const ConsoleCommand& cmd) { return facing(ctx, cmd, false); }

CommandResult activate(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const auto on = ArgumentText::flag(cmd.arg(1).text);
  if (!on) return CommandResult::fail(ArgumentText::badValue("activate", "true or false", cmd.arg(1).text));
  r.object->setActive(*on);
  return CommandResult::done();
}

// Depth first, each parent before its children, appended to out so that several roots make one
// list. Inactive objects are listed too, marked after their path.
void describeTree(const platform::SceneObject& o, std::vector<std::string>& out) {
  std::string line = o.path();
  if (!o.activeInHierarchy()) line += " (inactive)";
  if (!o.components().empty()) line += "  [" + ObjectResolver::componentNames(o) + "]";
  out.push_back(std::move(line));
  for (size_t i = 0; i < o.childCount(); ++i) describeTree(*o.child(i), out);
}

CommandResult tree(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const platform::Scene* s = ctx.engine().scene();
  if (!s) return CommandResult::fail("no scene is loaded");
  std::vector<std::string> lines;
  if (cmd.argCount() == 0) {
    for (const auto& root : s->roots()) describeTree(*root, lines);
  } else {
    const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
    if (!r.ok()) return CommandResult::fail(r.error);
    describeTree(*r.object, lines);
  }
  CommandResult result;
  result.lines = std::move(lines);
  return result;
}

// Fields come out as "Type.field = value", operations as "Type.name()" or "Type.name(ARG)"; the
// last form marks those that call must give an argument.
void describeFields(const platform::Component& c, std::vector<std::string>& out) {
  for (const auto& f : c.type().fields) out.push_back(c.type().name + "." + f->name() + " = " + f->show(c));
  for (const auto& op : c.type().operations)
    out.push_back(c.type().name + "." + op.name + (op.takesArgument ? "(ARG)" : "()"));
}

CommandResult fields(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  std::vector<std::string> lines;
  // Words that name a component list just that one; words that name an object list all of its
  // components in turn.
  if (r.component) {
    describeFields(*r.component, lines);
  } else {
    for (const auto& c : r.object->components()) describeFields(*c, lines);
  }
  CommandResult result;
  result.lines = std::move(lines);
  return result;
}

}  // namespace

// ConsoleSocket answers frames and seconds itself and picks them out by these names, so a change
// of name, argument or limit here has to be made there too. The flag is true on the rows whose
// handler reads a single value, and false on those that act or return a list.
void addSceneCommands(CommandTable& t) {
  t.add({"load", "load SCENE", "load a scene now, by index or name", false, 1, 1, load});
  t.add({"frames", "frames N", "run N frames (1/40 s each)", false, 1, 1, frames});
  t.add({"seconds", "seconds S", "run S seconds of frames, rounded up to whole frames", false, 1, 1, seconds});
  t.add({"scene", "scene", "the current scene's index and name", true, 0, 0, sceneInfo});
  t.add({"timescale", "timescale", "the global time scale", true, 0, 0, timescale});
  t.add({"count", "count Type", "how many active components of a type the scene holds", true, 1, 1, count});
  t.add({"active", "active OBJ", "whether the object is active in the hierarchy", true, 1, 1, active});
  t.add({"activate", "activate OBJ true|false", "switch an object on or off", false, 2, 2, activate});
  t.add({"yaw", "yaw OBJ", "where the object looks: degrees about y from +z towards +x", true, 1, 1, yawOf});
  t.add({"pitch", "pitch OBJ", "where the object looks: degrees up or down, positive down", true, 1, 1, pitchOf});
  t.add({"tree", "tree [OBJ]", "list objects under OBJ (or the whole scene) with their components", false, 0, 1, tree});
  t.add({"fields", "fields OBJ", "list the fields and operations of OBJ's components", false, 1, 1, fields});
}

}  // namespace app
