/*
 * Takes the words of the command line to the command that answers them, and runs the console and
 * the game itself. runCommandLine picks by the first word; runConsole and runGame parse their
 * options with the shared parseOptions, which the other commands can use too. Both check their
 * options and open a script before startSession makes the game, so a usage error leaves the
 * profile alone. runGame then goes to a screenshot, a headless console or a window, and falls back
 * to the headless console with the same session when the window fails. Paths that end normally
 * pass through savedOr, which turns a failed save into a failure status.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "app/AnalyticsCommand.h"
#include "app/AutoplayCommand.h"
#include "app/CampaignCommand.h"
#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/HostHooks.h"
#include "app/ProfileCommand.h"
#include "app/UsageError.h"
#include "app/WindowBackend.h"
#include "app/WindowSettings.h"
#include "app/console/Console.h"
#include "app/console/ConsoleSocket.h"
#include "platform/reflect/LoadContext.h"

namespace app {

namespace {

constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = UsageError::kStatus;

// The game's own options are listed by the main help, whether it was started
// as `sniper` or as `sniper play`.
constexpr const char* kGameHelp = "sniper --help";

// Each help names its options in an "Options:" block, one per line, and
// ends with examples; a new option is a new line there.
const char* const kMainHelp =
    "usage: sniper [COMMAND] [OPTIONS]\n"
    "\n"
    "Commands (each answers --help):\n"
    "  sniper             start the game on the main menu in a window (options below)\n"
    "  sniper console     drive a headless game line by line\n"
    "  sniper play        let the auto-player play one mission or region level headless\n"
    "  sniper campaign    let the auto-player play the chapter (or the regions) through the screens\n"
    "  sniper profile     list, read, write or reset the profile\n"
    "  sniper analytics   list the analytics events recorded here\n"
    "  sniper --version   print the version\n"
    "  sniper --help      print this help\n"
    "\n"
    "Options of the game itself:\n"
    "  --headless          run without a window, reading console commands from standard input\n"
    "  --profile PATH      the profile file to play with\n"
    "  --data DIR          the folder holding scenes.json and the scene files\n"
    "  --width W, --height H  window or picture size (default 1280 x 720)\n"
    "  --screenshot FILE   run the script, then N frames, draw offscreen and write a PNG\n"
    "  --frames N          frames to run before the screenshot (default 1)\n"
    "  --script FILE       console commands to run first\n"
    "  --fps N             draw up to N frames a second (default: the game's 40, or \"fps\"\n"
    "                      in window.json)\n"
    "  --gl core|es        draw through OpenGL 3.3 core (default) or OpenGL ES 3.0\n"
    "                      (as SNIPER_GL=es does)\n"
    "  --max-frames N      close the window after N frames\n"
    "  --frame-times       print frame-time statistics when the window closes\n"
    "  --console-socket PATH  take console commands on a Unix socket at PATH while the\n"
    "                      window runs (PATH's folder must be yours alone; see docs/console.md)\n"
    "\n"
    "The profile is --profile PATH, else $SNIPER_PROFILE, else $XDG_DATA_HOME/sniper/profile.db;\n"
    "the scenes are read from --data DIR, else $SNIPER_DATA, else the game's own scenes.\n"
    "Without a display the game says so and runs headless (see docs/console.md).\n"
    "The window remembers its size and fullscreen (F11 or Alt+Enter) in window.json in\n"
    "$XDG_CONFIG_HOME/sniper (beside the profile when one is chosen); F1 lists the keys\n"
    "and the game controller's buttons.\n"
    "\n"
    "Examples:\n"
    "  sniper\n"
    "  sniper --screenshot menu.png --frames 3\n"
    "  sniper play --mission 1 --autoplay\n";

const char* const kConsoleHelp =
    "usage: sniper console [--script FILE] [--profile PATH] [--data DIR] [--stop-on-failure]\n"
    "\n"
    "Runs a headless game on its first scene and reads one command per line from FILE\n"
    "(or standard input). \"help\" lists the commands; docs/console.md describes them.\n"
    "Exit status: 0 when every command ran and every expect held, 1 otherwise,\n"
    "2 when the command line is wrong.\n"
    "\n"
    "Options:\n"
    "  --script FILE      read the commands from FILE\n"
    "  --profile PATH     the profile file to play with\n"
    "  --data DIR         the folder holding scenes.json and the scene files\n"
    "  --stop-on-failure  stop at the first failing command\n"
    "\n"
    "Examples:\n"
    "  printf 'scene\\nquit\\n' | sniper console --profile /tmp/try.db\n"
    "  sniper console --script my-checks.txt --stop-on-failure\n";

// A person typing at a terminal gets a prompt; a pipe or a file does not.
std::string promptFor(const std::istream& in) { return &in == &std::cin && ::isatty(STDIN_FILENO) ? "> " : ""; }

// A script file to read commands from; a folder opens as a stream on Linux
// but reads as nothing.
bool openScript(const std::string& path, std::ifstream& script) {
  // With an error_code, a path that cannot be examined gives false instead of throwing; the open
  // below then fails and the caller reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  script.open(path);
  return static_cast<bool>(script);
}

// The exit status of a game that ran to rc: a failure when its progress
// could not be saved.
int savedOr(GameSession& session, int rc, std::ostream& err) { return session.saveBeforeExit(err) ? rc : kFailure; }

// Makes the game, telling the player when the profile had to be set aside.
std::unique_ptr<GameSession> startSession(const Options& o, std::ostream& err) {
  // The host's hooks are copied into the options here, so whoever installs them must do so before
  // the game starts.
  SessionOptions so;
  so.dataDir = o.value("--data");
  so.profilePath = DataPaths::profilePath(o.value("--profile"));
  so.messages = &err;
  so.openUrl = HostHooks::installed().openUrl;
  so.profileMirror = HostHooks::installed().profileMirror;
  // The constructor reports failure by throwing. It is turned into a printed message and a null
  // pointer, so callers need only return kFailure and should not print again.
  try {
    auto session = std::make_unique<GameSession>(so);
    for (const auto& notice : session->notices()) err << "sniper: " << notice << "\n";
    return session;
  } catch (const std::exception& e) {
    err << "sniper: cannot start the game: " << e.what() << "\n";
    return nullptr;
  }
}

int runConsole(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto o = parseOptions(args, {{"--script", "--profile", "--data"}, {"--stop-on-failure"}}, "sniper console",
                              "sniper console --help", err);
  if (!o) return kUsage;
  if (o->help) {
    out << kConsoleHelp;
    return kOk;
  }
  // Opened ahead of the session so that an unreadable script counts as a usage error. The stream
  // lives to the end of the function because the console reads from it.
  std::ifstream script;
  if (o->has("--script")) {
    if (!openScript(o->value("--script"), script)) {
      return UsageError::report(err, "sniper console", "cannot read the script " + o->value("--script"),
                                "sniper console --help");
    }
  }
  auto session = startSession(*o, err);
  if (!session) return kFailure;
  ConsoleOptions co;
  co.stopOnFailure = o->has("--stop-on-failure");
  std::istream& source = o->has("--script") ? static_cast<std::istream&>(script) : in;
  // promptFor compares the stream's address with std::cin, so a script gets no prompt even when
  // standard input is a terminal.
  co.prompt = promptFor(source);
  Console console(*session, out, err, co);
  // The commands run first, as the argument of savedOr, and the save comes after them. A
  // successful save keeps the console's status; a failed one replaces it with kFailure.
  return savedOr(*session, console.run(source), err);
}

// A whole number option, or the fallback when it is absent; nullopt when malformed.
std::optional<int> intOption(const Options& o, const std::string& name, int fallback, int low, int high,
                             const std::string& command, std::ostream& err) {
  // The fallback skips the range check, so it may lie outside low to high and serve as a mark for
  // "not given".
  if (!o.has(name)) return fallback;
  long long v = 0;
  if (AutoplayCommand::parseNumber(o.value(name), low, high, v)) return static_cast<int>(v);
  UsageError::report(err, command,
                     name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high), kGameHelp);
  return std::nullopt;
}

// Shared by three paths of runGame: --headless or a build without a window, a missing display, and
// a window that failed to run.
int runHeadless(GameSession& session, std::istream& in, std::ostream& out, std::ostream& err) {
  ConsoleOptions co;
  co.prompt = promptFor(in);
  Console console(session, out, err, co);
  return savedOr(session, console.run(in), err);
}

// command is how the game was started: "sniper" or "sniper play".
int runGame(const std::vector<std::string>& args, const std::string& command, std::istream& in, std::ostream& out,
            std::ostream& err) {
  const auto o = parseOptions(
      args, {{"--profile", "--data", "--screenshot", "--frames", "--script", "--width", "--height", "--max-frames", "--fps",
              "--gl", "--console-socket"},
             {"--headless", "--frame-times"}},
      command, kGameHelp, err);
  if (!o) return kUsage;
  if (o->help) {
    out << kMainHelp;
    return kOk;
  }
  // The five numbers are all parsed before the check below, so a command line with two malformed
  // ones gets a message for each.
  const auto frames = intOption(*o, "--frames", 1, 0, 1000000, command, err);
  const auto width = intOption(*o, "--width", 1280, 64, 7680, command, err);
  const auto height = intOption(*o, "--height", 720, 64, 4320, command, err);
  // -1 here and 0 for --fps are values a player cannot type, as both ranges start at 1. For
  // --max-frames the -1 goes into the window request as it is.
  const auto maxFrames = intOption(*o, "--max-frames", -1, 1, 100000000, command, err);
  const auto fps = intOption(*o, "--fps", 0, 1, 1000, command, err);
  if (!frames || !width || !height || !maxFrames || !fps) return kUsage;
  // The setenv overwrites, so --gl wins over a SNIPER_GL inherited from the shell; without the
  // option the inherited value stays.
  if (o->has("--gl")) {
    const std::string api = o->value("--gl");
    if (api != "core" && api != "es") {
      return UsageError::report(err, command, "--gl is core (OpenGL 3.3) or es (OpenGL ES 3.0)", kGameHelp);
    }
    // The window and the screenshot both read it where they make their context.
    ::setenv("SNIPER_GL", api.c_str(), 1);
  }
  std::ifstream script;
  if (o->has("--script")) {
    if (!openScript(o->value("--script"), script)) {
      return UsageError::report(err, command, "cannot read the script " + o->value("--script"), kGameHelp);
    }
  }
  const WindowBackend& window = WindowBackend::installed();
  if (o->has("--console-socket") && (o->has("--screenshot") || o->has("--headless"))) {
    return UsageError::report(err, command,
                              "--console-socket is for the game in a window; headless, the console reads standard input",
                              kGameHelp);
  }
  // Refused before the session is made, so no game is started for a picture that cannot be drawn.
  if (o->has("--screenshot") && !window.available()) {
    err << "sniper: this build has no window, so it cannot take screenshots\n";
    return kFailure;
  }

  // Asked before the game starts, so the player learns it first.
  std::string noDisplay;
  // noDisplay is an optional hook, hence the test before the call. It is asked only when a window
  // is wanted, and an empty answer lets the game go on to open one.
  if (!o->has("--screenshot") && !o->has("--headless") && window.available() && window.noDisplay)
    noDisplay = window.noDisplay();

  auto session = startSession(*o, err);
  if (!session) return kFailure;
  // A script sets the scene up before the picture or the window.
  if (o->has("--script")) {
    Console console(*session, out, err, ConsoleOptions{});
    // A script that fails ends the run here with its own status, before a picture or a window, but
    // the progress made so far is still saved.
    if (const int rc = console.run(script); rc != kOk) return savedOr(*session, rc, err);
  }
  if (o->has("--screenshot")) {
    std::string error;
    // The frame count, width and height come from the command line or its defaults, 1 and 1280 x
    // 720; the remembered window size plays no part in a picture.
    if (window.screenshot(session->engine(), o->value("--screenshot"), *frames, *width, *height, error))
      return savedOr(*session, kOk, err);
    err << "sniper: no screenshot: " << error << "\n";
    return kFailure;
  }
  // Comes before the general headless case so that the player is told why no window opened; both
  // go on to the same runHeadless.
  if (!noDisplay.empty()) {
    err << "sniper: no display (" << noDisplay << "), so the game runs headless and silent on the main menu,"
        << " reading console commands from standard input (\"help\" lists them)\n";
    return runHeadless(*session, in, out, err);
  }
  if (o->has("--headless") || !window.available()) {
    err << "sniper: running headless on the main menu; the game reads console commands from standard input (\"help\" lists them)\n";
    return runHeadless(*session, in, out, err);
  }
  // The window opens as the player left it, unless the command line says otherwise.
  std::string moved, notice;
  // pathFor and load hand back text through their last argument, empty when there is nothing to
  // tell the player.
  const std::string settingsPath = WindowSettings::pathFor(o->value("--profile"), moved);
  if (!moved.empty()) err << "sniper: " << moved << "\n";
  WindowSettings settings = WindowSettings::load(settingsPath, notice);
  if (!notice.empty()) err << "sniper: " << notice << "\n";
  WindowRequest request;
  // Each value is chosen on its own: with 1600 x 900 remembered, --width 800 alone asks for 800 x
  // 900. The 1280 and 720 that intOption falls back to are not used here.
  request.width = o->has("--width") ? *width : settings.width;
  request.height = o->has("--height") ? *height : settings.height;
  request.fullscreen = settings.fullscreen;
  request.frameRate = o->has("--fps") ? *fps : settings.frameRate;
  request.maxFrames = *maxFrames;
  request.reportFrameTimes = o->has("--frame-times");
  // Declared outside the if because the hook below refers to this variable; it has to stay alive
  // until window.run returns.
  std::unique_ptr<ConsoleSocket> consoleSocket;
  if (o->has("--console-socket")) {
    std::string why;
    consoleSocket = ConsoleSocket::open(*session, o->value("--console-socket"), why);
    if (!consoleSocket) {
      err << "sniper: no console socket: " << why << "\n";
      // A socket that was asked for and cannot be opened ends the run instead of starting a window
      // without it.
      return savedOr(*session, kFailure, err);
    }
    request.betweenFrames = [&consoleSocket] { consoleSocket->betweenFrames(); };
  }
  request.finished = [&](int w, int h, bool fullscreen) {
    // Compared with the remembered settings, not with the request. An unchanged window writes
    // nothing, while a size that came from --width is remembered if the window reports it at the
    // end and it differs.
    if (w == settings.width && h == settings.height && fullscreen == settings.fullscreen) return;
    settings.width = w;
    settings.height = h;
    settings.fullscreen = fullscreen;
    std::string why;
    if (!settings.save(settingsPath, why)) err << "sniper: the window's size is not remembered: " << why << "\n";
  };
  std::string error;
  const HostHooks& host = HostHooks::installed();
  // sessionStarted and sessionEnded bracket the window's run; the headless and screenshot paths
  // have returned by now and call neither. The session is still alive when sessionEnded runs, and
  // the save comes after it.
  if (host.sessionStarted) host.sessionStarted(*session);
  // Only the player at a window gets a browser for the game's links.
  platform::DesktopOs& os = session->services().os();
  // The old value is put back after the run, so a game that goes on headless after a failed window
  // does not keep link launching switched on.
  const bool launching = os.launching();
  os.setLaunching(true);
  const int shown = window.run(session->engine(), request, error);
  os.setLaunching(launching);
  if (host.sessionEnded) host.sessionEnded();
  if (shown == kOk) return savedOr(*session, kOk, err);
  // An error of the game itself ends the run with a failure, without a save here. When only the
  // window failed, the session is still usable and is carried on below.
  if (!session->engine().fatalError().empty()) {
    err << "sniper: " << session->engine().fatalError() << "\n";
    return kFailure;
  }
  // The window's error says what failed ("cannot open a window: ...").
  err << "sniper: " << error << "; the game goes on headless, reading console commands"
      << " from standard input (\"help\" lists them)\n";
  return runHeadless(*session, in, out, err);
}

}  // namespace

// Checks args against the names in desc and returns nullopt after reporting the first error, so
// callers only have to return the usage status. Whether a required option is there is left to the
// caller.
std::optional<Options> parseOptions(const std::vector<std::string>& args, const OptionSpec& desc,
                                    const std::string& command, const std::string& help, std::ostream& err) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Both "--seed 7" and "--seed=7" are read. The split is at the first "=", so "--profile=a=b"
    // gives the value "a=b"; words that do not start with "--" are left whole.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name == "--help" || name == "-h") {
      // The loop goes on after a help request, so a wrong option later on the line is still
      // reported and the help is not printed.
      o.help = true;
    } else if (desc.flags.count(name) && !inlineValue) {
      // A flag takes no value: "--headless=yes" does not get here and ends as an unknown option.
      o.flags.insert(name);
    } else if (desc.valued.count(name)) {
      if (!inlineValue && i + 1 >= args.size()) {
        UsageError::report(err, command, name + " needs a value", help);
        return std::nullopt;
      }
      // The next argument is taken as it stands, even if it looks like an option: "--script
      // --headless" names a script called "--headless". Moving i on keeps the loop from reading it
      // again.
      const std::string v = inlineValue ? *inlineValue : args[++i];
      if (v.empty()) {
        UsageError::report(err, command, name + " needs a value that is not empty", help);
        return std::nullopt;
      }
      // A repeated option replaces the earlier value, so the last one counts.
      o.values[name] = v;
    } else {
      UsageError::report(err, command, "unknown option \"" + args[i] + "\"", help);
      return std::nullopt;
    }
  }
  return o;
}

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string cmd = args.empty() ? "" : args.front();
  // With no arguments the offset is 0, which keeps the range valid and rest empty.
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (cmd == "--version") {
    if (!rest.empty()) {
      return UsageError::report(err, "sniper", "--version takes no arguments", kGameHelp);
    }
    out << "sniper " << SNIPER_VERSION << "\n";
    return kOk;
  }
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    out << kMainHelp;
    return kOk;
  }
  if (cmd == "console") return runConsole(rest, in, out, err);
  if (cmd == "profile") return runProfileCommand(rest, out, err);
  if (cmd == "analytics") return runAnalyticsCommand(rest, out, err);
  if (cmd == "campaign") return CampaignCommand::run(rest, out, err);
  // `sniper play` is the auto-player's; without --autoplay it starts the game as `sniper` does.
  const auto named = [&](const char* word) { return std::find(rest.begin(), rest.end(), word) != rest.end(); };
  // Asking for help sends `sniper play` to the auto-player's command even without --autoplay, so
  // its help is the one shown.
  if (cmd == "play" && (named("--autoplay") || named("--help") || named("-h")))
    return AutoplayCommand::run(rest, out, err);
  if (cmd == "play") {
    // The auto-player's options without --autoplay are a forgotten word, not unknown options.
    for (const std::string& option : AutoplayCommand::ownOptions())
      if (std::any_of(rest.begin(), rest.end(), [&](const std::string& a) { return a == option || a.rfind(option + "=", 0) == 0; }))
        return UsageError::report(err, "sniper play", option + " is the auto-player's: add --autoplay to let it play",
                                  "sniper play --help");
    return runGame(rest, "sniper play", in, out, err);
  }
  // The whole of args is passed on, not rest, because the first word is itself an option here: in
  // "sniper --headless" it is "--headless".
  if (cmd.empty() || cmd.rfind("--", 0) == 0) return runGame(args, "sniper", in, out, err);
  return UsageError::report(err, "sniper", "unknown command \"" + cmd + "\"", "sniper --help");
}

// Skips argv[0], the program's name. The overload above takes its streams as parameters, so it can
// run on others than the process's own.
int runCommandLine(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return runCommandLine(args, std::cin, std::cout, std::cerr);
}

}  // namespace app
