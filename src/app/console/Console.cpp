/*
 * Reads console lines, runs them through the command table and reports what came of it. run()
 * pulls lines from a stream under two size caps and gives them to runLine(), which parses and
 * executes, then prints the result or records a failure; a host can also call runLine() directly.
 * The failure and command counts and the fatal and quit flags live in the object across lines, and
 * the exit status follows from the failures and the fatal flag. An expect runs a second command
 * through the same table and compares what it read.
 */
#include "app/console/Console.h"

#include <istream>
#include <ostream>

#include "app/console/AimCommand.h"
#include "app/console/Comparison.h"
#include "app/console/FieldCommands.h"
#include "app/console/InputCommands.h"
#include "app/console/PrefCommands.h"
#include "app/console/RayCommand.h"
#include "app/console/SceneCommands.h"
#include "app/console/ScreenCommands.h"
#include "app/console/ServiceCommands.h"

namespace app {

namespace {

std::string shown(std::string_view value) { return ConsoleCommand::quoteIfNeeded(value); }

enum class LineRead { Line, End, TooLong };

// One line without its newline, never holding more than maxBytes of it;
// `consumed` counts every byte taken from the stream.
LineRead readLine(std::istream& in, std::string& line, size_t maxBytes, size_t& consumed) {
  line.clear();
  std::streambuf* source = in.rdbuf();
  bool any = false;
  for (;;) {
    // Taking single bytes lets the cap act before an endless line fills memory; a stream without a
    // buffer reads as ended.
    const int c = source ? source->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts as a line; the call after it returns End.
      return any ? LineRead::Line : LineRead::End;
    }
    any = true;
    ++consumed;
    if (c == '\n') return LineRead::Line;
    // With maxBytes 3, "abc" and its newline pass, but a fourth letter gives TooLong and leaves
    // the rest of the line unread.
    if (line.size() >= maxBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

// The lambdas for expect, help and quit capture this, so the table is tied to this object: in a
// copied or moved console they would still act on the first one.
Console::Console(GameSession& session, std::ostream& out, std::ostream& err, ConsoleOptions options)
    : ctx_{session}, out_(out), err_(err), options_(options) {
  addSceneCommands(table_);
  addInputCommands(table_);
  addAimCommand(table_);
  addFieldCommands(table_);
  addPrefCommands(table_);
  addServiceCommands(table_);
  addScreenCommands(table_);
  addRayCommand(table_);
  // expect, echo, help and quit belong to the console itself.
  table_.add({"expect", "expect <reading command> OP VALUE",
              "check a value; OP is == != < <= > >= (numbers compare as numbers)", false, 3, 64,
              [this](ConsoleContext&, const ConsoleCommand& c) { return expect(c); }});
  table_.add({"echo", "echo TEXT", "print the text", false, 0, 64, [](ConsoleContext&, const ConsoleCommand& c) {
                CommandResult r;
                r.lines = std::vector<std::string>{c.joinArgs()};
                return r;
              }});
  table_.add({"help", "help [COMMAND]", "list the commands, or how to write one", false, 0, 1,
              [this](ConsoleContext&, const ConsoleCommand& c) { return help(c); }});
  table_.add({"quit", "quit", "stop reading commands", false, 0, 0, [this](ConsoleContext&, const ConsoleCommand&) {
                quit_ = true;
                return CommandResult::done();
              }});
}

int Console::run(std::istream& in) {
  std::string line;
  int number = 0;
  size_t consumed = 0;
  for (;;) {
    if (!options_.prompt.empty()) out_ << options_.prompt << std::flush;
    const LineRead got = readLine(in, line, options_.maxLineBytes, consumed);
    if (got == LineRead::End) break;
    // Blank and comment lines are numbered too, so messages match the script, though runLine()
    // leaves them out of commandsRun_.
    ++number;
    if (got == LineRead::TooLong) {
      reportTooMuch(number, "is longer than " + std::to_string(options_.maxLineBytes) + " bytes");
      break;
    }
    // consumed includes newlines and is checked before the line runs, so the line that crosses the
    // cap is not executed.
    if (consumed > options_.maxScriptBytes) {
      reportTooMuch(number, "goes past " + std::to_string(options_.maxScriptBytes) + " bytes of commands");
      break;
    }
    if (!runLine(line, number)) break;
  }
  if (failures_ > 0 && !fatal_)
    err_ << failures_ << " of " << commandsRun_ << " commands failed\n";
  out_.flush();
  return exitStatus();
}

bool Console::runLine(std::string_view line, int lineNumber) {
  const ConsoleCommand cmd = ConsoleCommand::parse(line, lineNumber);
  if (cmd.empty()) return true;
  ++commandsRun_;
  if (!cmd.ok()) {
    reportFailure(cmd, cmd.error());
    return !options_.stopOnFailure;
  }
  const CommandResult result = execute(cmd);
  // Looked at even when the command reported success, because a scene load can fail during it.
  // This outranks an ordinary failure and stops the reading whatever stopOnFailure says.
  const std::string& loadError = ctx_.engine().fatalError();
  if (result.fatal || !loadError.empty()) {
    // A scene load that failed in play, or the game throwing: nothing after
    // this line could be trusted.
    reportFailure(cmd, "fatal: " + (result.fatal ? result.error : "scene load failed: " + loadError));
    fatal_ = true;
    return false;
  }
  if (!result.ok) {
    reportFailure(cmd, result.error);
    return !options_.stopOnFailure;
  }
  print(result);
  return !quit_;
}

CommandResult Console::execute(const ConsoleCommand& cmd) {
  try {
    return table_.run(ctx_, cmd);
  } catch (const std::exception& e) {
    // The game threw in the middle of a frame or an operation; its state
    // cannot be trusted any more.
    CommandResult r = CommandResult::fail(std::string("the game stopped with an error: ") + e.what());
    r.fatal = true;
    return r;
  }
}

void Console::print(const CommandResult& result) {
  if (result.lines) {
    for (const auto& l : *result.lines) out_ << l << "\n";
  } else if (result.value) {
    out_ << *result.value << "\n";
  }
}

void Console::reportFailure(const ConsoleCommand& cmd, const std::string& why) {
  ++failures_;
  err_ << "line " << cmd.lineNumber() << ": " << cmd.source() << "\n";
  size_t begin = 0;
  // The <= makes an empty message still print one indented line; the two-line message of a failed
  // expect comes out as two.
  while (begin <= why.size()) {
    const size_t end = why.find('\n', begin);
    err_ << "  " << why.substr(begin, end == std::string::npos ? std::string::npos : end - begin) << "\n";
    if (end == std::string::npos) break;
    begin = end + 1;
  }
}

// The line was never parsed, so there is no command to give reportFailure() and the counts are
// raised here.
void Console::reportTooMuch(int lineNumber, const std::string& what) {
  ++failures_;
  ++commandsRun_;
  fatal_ = true;  // what follows cannot be trusted to be commands either
  err_ << "line " << lineNumber << " " << what << ", more than a console script holds; the console stops reading there\n";
}

CommandResult Console::expect(const ConsoleCommand& cmd) {
  const auto& tokens = cmd.tokens();
  size_t opAt = 0;
  std::optional<Comparison::Op> op;
  // Starts at 2 because word 0 is expect and word 1 the reading command. In "expect CMD X == 5"
  // opAt becomes 3, 3 + 2 matches the five words, and CMD X is what runs. A quoted == is passed
  // over as a value.
  for (size_t i = 2; i < tokens.size() && !op; ++i) {
    if (tokens[i].quoted) continue;
    if ((op = Comparison::parseOp(tokens[i].text))) opAt = i;
  }
  if (!op) return CommandResult::fail("expected: expect <reading command> ==|!=|<|<=|>|>= VALUE");
  if (opAt + 2 != tokens.size())
    return CommandResult::fail("expected one VALUE after " + tokens[opAt].text + "; put a value with spaces in double quotes");
  const ConsoleCommand reading = ConsoleCommand::fromTokens(
      std::vector<ConsoleToken>(tokens.begin() + 1, tokens.begin() + static_cast<std::ptrdiff_t>(opAt)), cmd.source(),
      cmd.lineNumber());
  const CommandSpec* desc = table_.find(reading.name());
  if (!desc) return CommandResult::fail("unknown command \"" + reading.name() + "\"; \"help\" lists the commands");
  // Tested before running, so expect never carries out a command not marked as reading; that also
  // rules out an expect inside an expect.
  if (!desc->reading) return CommandResult::fail("\"" + reading.name() + "\" does not read a value");
  // An exception from here passes up to execute(), which is already around the outer expect.
  CommandResult got = table_.run(ctx_, reading);
  if (!got.ok) return got;
  if (!got.value) return CommandResult::fail("\"" + reading.source() + "\" read no value");
  const std::string& expected = tokens.back().text;
  if (Comparison::holds(*got.value, *op, expected)) return CommandResult::done();
  return CommandResult::fail(std::string("expected: ") + Comparison::opText(*op) + " " + shown(expected) +
                             "\nactual:   " + shown(*got.value));
}

CommandResult Console::help(const ConsoleCommand& cmd) const {
  CommandResult r;
  if (cmd.argCount() == 0) {
    r.lines = table_.helpLines();
    r.lines->push_back("OBJ is /Path/From/Root, @Type or @Type.field[N]; see docs/console.md");
    return r;
  }
  const CommandSpec* desc = table_.find(cmd.arg(0).text);
  // An unknown name counts as a failure, so it also turns the exit status to 1.
  if (!desc) return CommandResult::fail("unknown command \"" + cmd.arg(0).text + "\"");
  r.lines = std::vector<std::string>{desc->usage, "  " + desc->summary};
  return r;
}

}  // namespace app
