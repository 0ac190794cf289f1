/*
 * Turns the command words into a Request, settles which events file that means, and prints the
 * file's events. Event lines go to the output stream and every notice or error to the error
 * stream, so the listing can be piped on without stray text. The free functions bind the command
 * to the process's streams and environment; the class takes all three from its caller.
 */
#include "app/AnalyticsCommand.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/UsageError.h"
#include "platform/services/LocalAnalytics.h"

namespace app {
namespace {

// Written by hand: a change to the options in parse or to the file name in defaultFile has to be
// repeated here.
const char* kHelp =
    "usage: sniper analytics [--file PATH | --profile PATH]\n"
    "\n"
    "Lists the analytics events recorded on this machine, oldest first, one per\n"
    "line: TIME, NAME and VALUES as JSON, separated by tabs. Damaged lines in the\n"
    "file are skipped and counted.\n"
    "\n"
    "Options:\n"
    "  --file PATH     the events file to read\n"
    "  --profile PATH  read analytics.jsonl beside this profile; without either\n"
    "                  option, beside the profile the game uses ($SNIPER_PROFILE,\n"
    "                  else $XDG_DATA_HOME/sniper, else ~/.local/share/sniper)\n"
    "  --help          this text\n"
    "\n"
    "Examples:\n"
    "  sniper analytics\n"
    "  sniper analytics --profile /tmp/try.db\n";

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const char* systemEnvironment(const char* name) { return std::getenv(name); }

}  // namespace

int runAnalyticsCommand(const std::vector<std::string>& args) { return runAnalyticsCommand(args, std::cout, std::cerr); }

int runAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return AnalyticsCommand(out, err, systemEnvironment).run(args);
}

AnalyticsCommand::AnalyticsCommand(std::ostream& out, std::ostream& err, DataPaths::Environment env)
    : out_(out), err_(err), env_(std::move(env)) {}

// An empty profileOption leaves the choice of profile to DataPaths and env. Only the profile's
// folder counts here, not its file name.
std::string AnalyticsCommand::defaultFile(const std::string& profileOption, const DataPaths::Environment& env) {
  const std::string folder = DataPaths::dataFolderOf(DataPaths::profilePath(profileOption, env));
  return (std::filesystem::path(folder) / "analytics.jsonl").string();
}

int AnalyticsCommand::run(const std::vector<std::string>& args) {
  Request request;
  // parse has already printed what was wrong, so only the status is left to return.
  if (!parse(args, request)) return kUsage;
  if (request.help) {
    out_ << kHelp;
    return kOk;
  }
  // parse refuses empty values, so an empty string here means the option was not given. Help is
  // answered first, even when both options are present.
  if (!request.file.empty() && !request.profile.empty()) return usageError("give --file or --profile, not both");
  return list(!request.file.empty() ? request.file : defaultFile(request.profile, env_));
}

// Goes through all words before run acts on any, so an unknown option after --help is still an
// error. An option given twice keeps its last value.
bool AnalyticsCommand::parse(const std::vector<std::string>& args, Request& request) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--name VALUE" or "--name=VALUE"; false when the value is missing.
    const auto optionValue = [&](const std::string& name, std::string& into) {
      // The caller lets in only the bare name or the name with "=", so a longer word must be the
      // second form. For "--file=x" the name has 6 characters and substr(7) gives "x"; "--file="
      // gives an empty value and fails.
      if (a.size() > name.size()) {
        into = a.substr(name.size() + 1);
        return !into.empty();
      }
      // The next word is taken as it stands, even if it begins with a dash; stepping i keeps the
      // loop from reading it again as an option.
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      request.help = true;
    } else if (a == "--file" || a.rfind("--file=", 0) == 0) {
      if (!optionValue("--file", request.file)) {
        usageError("--file needs a file path");
        return false;
      }
    } else if (a == "--profile" || a.rfind("--profile=", 0) == 0) {
      if (!optionValue("--profile", request.profile)) {
        usageError("--profile needs a file path");
        return false;
      }
    } else {
      usageError((a.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + quoted(a));
      return false;
    }
  }
  return true;
}

int AnalyticsCommand::usageError(const std::string& message) {
  return UsageError::report(err_, "sniper analytics", message, "sniper analytics --help");
}

// A file that does not exist is a normal state before the first event, so it gives a notice and
// kOk. The error_code overload does not throw: a path that cannot be examined counts as absent
// too.
int AnalyticsCommand::list(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    err_ << "sniper analytics: no events recorded yet (" << path << " does not exist)\n";
    return kOk;
  }
  const platform::AnalyticsFile file = platform::LocalAnalytics::scanFile(path);
  // Read without blocking: a pipe or a device there is named, not waited on.
  for (const std::string& unread : file.unread) err_ << "sniper analytics: " << unread << ", so it is not read\n";
  // Fails only when nothing could be listed; events that were read are still printed after the
  // notices about unread sources.
  if (!file.unread.empty() && file.events.empty()) return kFailure;
  // An indent of -1 keeps the JSON on one line, and the replace handler substitutes invalid UTF-8
  // where dump would otherwise throw in mid-list.
  for (const auto& event : file.events)
    out_ << event.time << '\t' << event.name << '\t'
         << event.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (file.damagedLines > 0)
    err_ << "sniper analytics: skipped " << file.damagedLines << " damaged line" << (file.damagedLines == 1 ? "" : "s")
         << " in " << path << "\n";
  if (file.events.empty() && file.damagedLines == 0) err_ << "sniper analytics: no events in " << path << "\n";
  return kOk;
}

}  // namespace app
