/*
 * Lets the console read and steer what lies around the game: recorded logs, the clock, random
 * numbers, the internet check and adverts. Each handler checks its arguments first and changes a
 * service only when all of them are good, so a failed command has no effect. log turns the chosen
 * recorder's entries into text and passes them through linesRead, which supplies both a value and
 * printable lines. The other commands answer with plain success, apart from clock without an
 * argument, which returns the time.
 */
#include "app/console/ServiceCommands.h"

#include "app/console/ArgumentText.h"
#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "platform/clock/DateTime.h"

namespace app {

namespace {

// Draining takes the entries out of the recorder, so a second look straight after finds nothing
// unless something new was recorded. Each line is the event's name, a space and its values.
std::vector<std::string> analyticsLines(platform::LocalAnalytics& analytics) {
  std::vector<std::string> lines;
  for (const auto& e : analytics.drain()) lines.push_back(e.name + " " + e.values.dump());
  return lines;
}

std::vector<std::string> audioLines(platform::AudioSystem& audio) {
  std::vector<std::string> lines;
  for (const auto& e : audio.drain()) lines.push_back(e.describe());
  return lines;
}

// Reading: the value is the lines joined by line breaks (so an expect can
// compare them, "" when nothing happened); printed one per line.
CommandResult linesRead(std::vector<std::string> lines) {
  std::string joined;
  // The break goes before each line except the first, so "a" and "b" give "a\nb" with none at the
  // end. A single empty line therefore joins to the same "" as no lines.
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  CommandResult r = CommandResult::read(std::move(joined));
  // The lines are moved only after joined has been built from them.
  r.lines = std::move(lines);
  return r;
}

CommandResult log(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const std::string& which = cmd.arg(0).text;
  LocalServices& s = ctx.services();
  // Only the named recorder is drained; the others keep their entries for a later look.
  if (which == "debug") return linesRead(s.log().drain());
  if (which == "adverts") return linesRead(s.adverts().drain());
  if (which == "analytics") return linesRead(analyticsLines(s.analytics()));
  if (which == "audio") return linesRead(audioLines(s.audio()));
  if (which == "os") return linesRead(s.os().drain());
  return CommandResult::fail(ArgumentText::badValue("log", "debug, adverts, analytics, audio or os", which));
}

CommandResult clock(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  platform::Clock& c = ctx.services().clock();
  if (cmd.argCount() == 0) return CommandResult::read(platform::formatDateTime(c.now()));
  const ConsoleToken& arg = cmd.arg(0);
  // An unquoted leading sign means a move: +90 goes 90 seconds ahead and -90 back. Quoted text
  // skips this branch and is read as a date. The empty test must come before front().
  if (!arg.quoted && !arg.text.empty() && (arg.text.front() == '+' || arg.text.front() == '-')) {
    const auto s = ArgumentText::number(arg.text);
    if (!s) return CommandResult::fail(ArgumentText::badValue("clock", "+SECONDS or -SECONDS", arg.text));
    // advance reports false when the move is not possible, and that becomes the message with the
    // permitted range.
    if (!c.advance(*s))
      return CommandResult::fail("the clock cannot move by " + arg.text + " seconds: it shows only moments from " +
                                 platform::formatDateTime(platform::kEarliestDateTime) + " to " +
                                 platform::formatDateTime(platform::kLatestDateTime));
    return CommandResult::done();
  }
  const auto t = platform::parseDateTime(arg.text);
  if (!t)
    return CommandResult::fail(ArgumentText::badValue("clock", "a date and time like \"8/16/2017 2:23:00 PM\"", arg.text));
  c.set(*t);
  return CommandResult::done();
}

CommandResult seed(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const auto n = ArgumentText::integer(cmd.arg(0).text);
  // The bounds are those of uint32_t. Without them the cast would wrap, and 4294967296 would
  // quietly seed with 0.
  if (!n || *n < 0 || *n > 0xFFFFFFFFLL)
    return CommandResult::fail(ArgumentText::badValue("seed", "a whole number from 0 to 4294967295", cmd.arg(0).text));
  ctx.services().random().seed(static_cast<uint32_t>(*n));
  return CommandResult::done();
}

CommandResult online(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const std::string& v = cmd.arg(0).text;
  if (v == "auto") {
    // An empty override hands the answer back to the real check. true or false stays in force
    // until the next online command replaces it.
    ctx.services().web().setOverride(std::nullopt);
    return CommandResult::done();
  }
  const auto on = ArgumentText::flag(v);
  if (!on) return CommandResult::fail(ArgumentText::badValue("online", "true, false or auto", v));
  ctx.services().web().setOverride(*on);
  return CommandResult::done();
}

CommandResult advertReady(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const std::string& kind = cmd.arg(0).text;
  // Has no starting value: the two accepted words set it and any other returns, so it is set by
  // the time setReady is reached.
  platform::AdvertKind k;
  if (kind == "interstitial") {
    k = platform::AdvertKind::Interstitial;
  } else if (kind == "video") {
    k = platform::AdvertKind::Video;
  } else {
    return CommandResult::fail(ArgumentText::badValue("advert-ready", "interstitial or video", kind));
  }
  const auto ready = ArgumentText::flag(cmd.arg(1).text);
  if (!ready) return CommandResult::fail(ArgumentText::badValue("advert-ready", "true or false", cmd.arg(1).text));
  ctx.services().adverts().setReady(k, *ready);
  return CommandResult::done();
}

}  // namespace

// The flag is true only for log and clock, the two that can return a value. clock allows 0
// arguments for reading and 1 for setting or moving, so it alone here has to test argCount.
void addServiceCommands(CommandTable& t) {
  t.add({"log", "log debug|adverts|analytics|audio|os", "what was recorded since the last look", true, 1, 1, log});
  t.add({"clock", "clock [\"M/D/YYYY h:mm:ss AM\" | +SECONDS]", "set, move or read the local clock", true, 0, 1, clock});
  t.add({"seed", "seed N", "seed the random numbers", false, 1, 1, seed});
  t.add({"online", "online true|false|auto", "what the internet check answers (auto: ask the network)", false, 1, 1, online});
  t.add({"advert-ready", "advert-ready interstitial|video true|false", "whether an advert of that kind is ready", false, 2, 2, advertReady});
}

}  // namespace app
