/*
 * Checks what a user at a shell sees of each command line: the exit status, standard output and
 * standard error. Most tests pass their arguments to runInProcess, which hands back an Outcome
 * without starting a process; one test goes through runExecutable, which starts the real program
 * and rebuilds the same Outcome from its exit status and two files. The statuses follow one
 * scheme: 2 for a wrong command line, 1 for a game that cannot start or a script that fails, 0
 * otherwise. Files go into a TestFolder made afresh in each test that needs one.
 */
#include "app/CommandLine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

#include "AppTestFolder.h"
#include "InProcessCommand.h"

// POSIX has the program declare this itself. It is handed to posix_spawn so that the child gets
// the same environment as the test.
extern char** environ;

namespace {

constexpr const char* kFixtures = SNIPER_TEST_FIXTURES "/console";

using apptest::Outcome;
using apptest::runInProcess;

// Runs the real executable, its output going to files in the folder; no shell.
Outcome runExecutable(const apptest::TestFolder& folder, const std::vector<std::string>& args) {
  std::vector<std::string> all{SNIPER_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, so `all` must not change or go away before the
  // spawn. The array is not const because posix_spawn takes char* entries, and it must end with a
  // null pointer.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = folder.file("stdout.txt"), errPath = folder.file("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its standard input meets the end of it at once, rather than waiting on the
  // terminal the tests were started from.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // O_TRUNC matters because one test runs the program three times in the same folder: a shorter
  // output would otherwise keep the tail of the one before.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome o;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno. With no child there is nothing
  // to wait for or read, so the Outcome goes back as it was constructed.
  if (spawned != 0) return o;
  int wstatus = 0;
  // The files are read only after the child has ended, when its output is complete; waiting also
  // keeps it from staying behind as a zombie.
  waitpid(pid, &wstatus, 0);
  // An exit status exists only for a child that exited by itself. One killed by a signal gives -1,
  // which no real exit status (0 to 255) can equal, so a crash cannot pass for an expected 1.
  o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  o.out = apptest::readFile(outPath);
  o.err = apptest::readFile(errPath);
  return o;
}

TEST(CommandLine, WrongCommandLinesExitTwoWithAMessage) {
  apptest::TestFolder folder;
  const std::string profile = folder.file("p.db");
  struct Case {
    std::vector<std::string> args;
    const char* messagePart;
  };
  // A folder given as the script can be opened but not read, so it must fail like a missing file.
  // The " 800" and "60\n" rows hold numbers that a lenient parser would accept despite the space
  // or line break around them.
  const Case cases[] = {
      {{"bogus"}, "unknown command \"bogus\"; try \"sniper --help\""},
      {{"console", "--bogus"}, "unknown option \"--bogus\"; try \"sniper console --help\""},
      {{"console", "--script"}, "--script needs a value"},
      {{"console", "--profile="}, "--profile needs a value that is not empty"},
      {{"console", "--stop-on-failure=yes"}, "unknown option"},
      {{"console", "--script", folder.file("missing.txt"), "--profile", profile}, "cannot read the script"},
      {{"console", "--script", folder.path.string(), "--profile", profile}, "cannot read the script"},
      {{"--headless", "--script", folder.path.string(), "--profile", profile}, "cannot read the script"},
      {{"--headless", "--fast"}, "unknown option \"--fast\""},
      {{"play", "extra"}, "unknown option \"extra\""},
      {{"--version", "now"}, "--version takes no arguments"},
      {{"--gl", "vulkan"}, "--gl is core (OpenGL 3.3) or es (OpenGL ES 3.0)"},
      {{"--width", " 800"}, "--width needs a whole number from 64 to 7680"},
      {{"--fps", "60\n"}, "--fps needs a whole number from 1 to 1000"},
      {{"--headless", "--console-socket", folder.file("s"), "--profile", profile}, "--console-socket is for the game in a window"},
      {{"--screenshot", folder.file("a.png"), "--console-socket", folder.file("s")}, "--console-socket is for the game in a window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const Outcome o = runInProcess(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.messagePart), std::string::npos) << o.err;
  }
  // Several rows above name this one profile, so a single check at the end covers them all.
  EXPECT_FALSE(std::filesystem::exists(profile));  // nothing started, nothing written
}

TEST(CommandLine, EverySubcommandAnswersHelpWithItsOptionsAndAnExample) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> mentions;  // the options it takes, and more
  };
  const Case cases[] = {
      {{"--help"}, {"console", "play", "campaign", "profile", "analytics", "--version", "--headless", "--screenshot",
                    "--width", "--max-frames", "--frame-times", "--fps", "--gl", "--console-socket"}},
      {{"help"}, {"campaign"}},
      {{"--headless", "--help"}, {"--headless", "--profile", "--data"}},
      {{"console", "--help"}, {"--script", "--profile", "--data", "--stop-on-failure"}},
      {{"play", "--help"}, {"auto-player", "--mission", "--autoplay", "--plan", "--seed", "--trace", "--profile"}},
      {{"campaign", "--help"}, {"--autoplay", "--last", "--seed", "--profile", "--data"}},
      {{"profile", "--help"}, {"list", "get", "set", "reset", "--profile"}},
      {{"profile", "set", "--help"}, {"--kind", "--profile"}},
      {{"analytics", "--help"}, {"--file", "--profile"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const Outcome o = runInProcess(c.args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("sniper"), std::string::npos) << o.out;
    // Without its first letter the word matches both "Example" and "example".
    EXPECT_NE(o.out.find("xample"), std::string::npos) << o.out;
    for (const std::string& m : c.mentions) EXPECT_NE(o.out.find(m), std::string::npos) << m << " in\n" << o.out;
  }
  EXPECT_EQ(runInProcess({"--version"}).out, std::string("sniper ") + SNIPER_VERSION + "\n");
}

TEST(CommandLine, StartingTheGameRunsTheConsoleOnStandardInput) {
  apptest::TestFolder folder;
  // The first entry spells out its type because the list takes its element type from there; the
  // bare braces after it are then converted to that type.
  for (const std::vector<std::string>& start : {std::vector<std::string>{}, {"--headless"}, {"play"}}) {
    std::vector<std::string> args = start;
    args.insert(args.end(), {"--profile", folder.file("p.db"), "--data", kFixtures});
    const Outcome o = runInProcess(args, "scene\nexpect text /Canvas/Title == \"<color=orange>Main</color> Menu\"\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "0 Menu\n");
    EXPECT_NE(o.err.find("reads console commands from standard input"), std::string::npos) << o.err;
  }
}

// An endless device or an over-long line as the commands, from a script
// or from standard input: the console stops at once and names the line.
TEST(CommandLine, TheConsoleStopsAtALineLongerThanAConsoleScriptHolds) {
  apptest::TestFolder folder;
  const std::string profile = folder.file("p.db");
  const Outcome zeros = runInProcess({"console", "--script", "/dev/zero", "--profile", profile, "--data", kFixtures});
  EXPECT_EQ(zeros.status, 1);
  EXPECT_NE(zeros.err.find("line 1 is longer than 65536 bytes"), std::string::npos) << zeros.err.substr(0, 300);
  const Outcome piped =
      runInProcess({"console", "--profile", profile, "--data", kFixtures}, "scene\n" + std::string(100000, 'a'));
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.out, "0 Menu\n");
  EXPECT_NE(piped.err.find("line 2 is longer than 65536 bytes"), std::string::npos) << piped.err.substr(0, 300);
}

TEST(CommandLine, AGameThatCannotStartExitsOneAndSaysWhy) {
  apptest::TestFolder folder;
  // The command line itself is well formed, so this is status 1 and not 2. The message has to name
  // scenes.json, the file that the data folder lacks.
  const Outcome o = runInProcess({"console", "--data", folder.file("nothing-here"), "--profile", folder.file("p.db")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("sniper: cannot start the game: "), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("scenes.json"), std::string::npos) << o.err;

  // A damaged profile does not stop the game; the player is told where it went.
  const std::string damaged = folder.write("bad.db", "not a database\n");
  const Outcome told = runInProcess({"console", "--data", kFixtures, "--profile", damaged});
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_NE(told.err.find("sniper: The profile " + damaged), std::string::npos) << told.err;
}

TEST(CommandLine, TheExecutableExitsOneWhenAnExpectFails) {
  apptest::TestFolder folder;
  const std::string good = folder.write("good.txt", "expect scene == \"0 Menu\"\necho done\n");
  const std::string bad = folder.write("bad.txt", "expect scene == \"1 Second\"\necho done\n");
  auto args = [&](const std::string& script) {
    return std::vector<std::string>{"console", "--script", script, "--profile", folder.file("p.db"), "--data", kFixtures};
  };

  const Outcome passed = runExecutable(folder, args(good));
  EXPECT_EQ(passed.status, 0) << passed.err;
  EXPECT_EQ(passed.out, "done\n");

  const Outcome failed = runExecutable(folder, args(bad));
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "done\n");  // the script went on to its end
  EXPECT_NE(failed.err.find("line 1: expect scene == \"1 Second\"\n  expected: == \"1 Second\"\n  actual:   \"0 Menu\""),
            std::string::npos)
      << failed.err;

  // The same script as before, whose first line fails. Now the run ends there, so the "echo done"
  // that still printed in the previous run is not reached.
  auto stopping = args(bad);
  stopping.push_back("--stop-on-failure");
  const Outcome stopped = runExecutable(folder, stopping);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.out, "");
}

}  // namespace
