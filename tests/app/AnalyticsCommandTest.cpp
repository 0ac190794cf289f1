// "sniper analytics": which file it reads, what it prints, and how it answers
// a wrong command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <sstream>

#include "../platform/services/TempDir.h"
#include "app/AnalyticsCommand.h"
#include "platform/clock/Clock.h"
#include "platform/services/LocalAnalytics.h"

using app::AnalyticsCommand;

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

// The command sees env in place of the real environment, so variables set on the developer's
// machine cannot change a result. Each test starts with an empty map and its own folder.
struct AnalyticsCommandTest : ::testing::Test {
  servicestest::TempDir dir;
  std::map<std::string, std::string> env;

  Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // An unset name gives nullptr, as getenv does. The returned pointer belongs to the string in
    // env, so the entry must stay unchanged while the command uses it.
    AnalyticsCommand command(out, err, [this](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
    const int status = command.run(args);
    return {status, out.str(), err.str()};
  }

  // Two events written the way the game writes them, at a fixed time.
  void record(const std::string& path) {
    platform::Clock clock;
    clock.set({2017, 8, 16, 14, 23, 0});
    platform::LocalAnalytics analytics(&clock, path);
    analytics.customEvent("LevelStart", {{"levelindex", 3}});
    analytics.customEvent("LevelComplete", {{"levelindex", 3}});
  }
};

// The full listing for the two events of record(): time, name and values separated by tabs, one
// event per line. The clock's 14:23 appears as 2:23:00 PM, and month and day carry no padding.
const char* kListed =
    "8/16/2017 2:23:00 PM\tLevelStart\t{\"levelindex\":3}\n"
    "8/16/2017 2:23:00 PM\tLevelComplete\t{\"levelindex\":3}\n";

TEST_F(AnalyticsCommandTest, ListsEventsFromTheFileBesideTheChosenProfile) {
  // The profile path only serves to locate the folder; the events are recorded beside it. All
  // three places get the same two events, so one expected text serves all the cases.
  const std::string profile = dir.file("p/profile.db");
  record(dir.file("p/analytics.jsonl"));
  record(dir.file("x/events.jsonl"));
  env["XDG_DATA_HOME"] = dir.file("xdg");
  record(dir.file("xdg/sniper/analytics.jsonl"));
  const struct {
    std::vector<std::string> args;
  } cases[] = {
      {{"--profile", profile}},
      {{"--profile=" + profile}},
      {{"--file", dir.file("x/events.jsonl")}},
      {{"--file=" + dir.file("x/events.jsonl")}},
      {{}},  // the game's own profile folder
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kListed);
    EXPECT_EQ(r.err, "");
  }
  // Set only after the loop, so that the case without arguments is resolved through XDG_DATA_HOME.
  // With both variables now set, the profile's folder p decides the file.
  env["SNIPER_PROFILE"] = profile;
  // count comes first because operator[] on a map would insert an empty entry for an unset name,
  // which would then look like a set variable.
  EXPECT_EQ(AnalyticsCommand::defaultFile("", [this](const char* n) -> const char* {
              return env.count(n) ? env[n].c_str() : nullptr;
            }),
            dir.file("p/analytics.jsonl"));
}

TEST_F(AnalyticsCommandTest, DamagedLinesAreSkippedAndCounted) {
  const std::string path = dir.file("a.jsonl");
  record(path);
  { std::ofstream(path, std::ios::app) << "garbage\n{\"half\":\n"; }
  // The appending stream was a temporary, so its text is flushed and the file closed before this
  // read. It added two lines, one that is no JSON and one cut off after a key, hence the count of
  // 2.
  const Outcome r = run({"--file", path});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kListed);
  // The note goes to the error stream, which leaves the listing on standard output exact.
  EXPECT_NE(r.err.find("skipped 2 damaged lines"), std::string::npos) << r.err;
}

TEST_F(AnalyticsCommandTest, NothingRecordedYetIsNotAnError) {
  const Outcome missing = run({"--file", dir.file("none.jsonl")});
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("no events recorded yet"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.jsonl")));  // looking creates nothing

  // A file that exists but holds nothing gets its own message, and still status 0.
  const Outcome empty = run({"--file", dir.write("empty.jsonl", "")});
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.err.find("no events in"), std::string::npos) << empty.err;

  // A path that exists but is no regular file counts as a failure, unlike a missing or empty one.
  std::filesystem::create_directories(dir.path / "folder.jsonl");
  const Outcome folder = run({"--file", dir.file("folder.jsonl")});
  EXPECT_EQ(folder.status, AnalyticsCommand::kFailure);
  EXPECT_NE(folder.err.find(dir.file("folder.jsonl") + " is a folder, so it is not read"), std::string::npos) << folder.err;
  ASSERT_EQ(::mkfifo(dir.file("pipe.jsonl").c_str(), 0600), 0);  // would wait for a writer for ever
  const Outcome pipe = run({"--file", dir.file("pipe.jsonl")});
  EXPECT_EQ(pipe.status, AnalyticsCommand::kFailure);
  EXPECT_NE(pipe.err.find("is a named pipe"), std::string::npos) << pipe.err;
}

TEST_F(AnalyticsCommandTest, AWrongCommandLineSaysWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--file"}, "--file needs a file path"},
      {{"--file="}, "--file needs a file path"},
      {{"--profile"}, "--profile needs a file path"},
      {{"--verbose"}, "unknown option \"--verbose\""},
      {{"list"}, "unexpected argument \"list\""},
      {{"--file", "a", "--profile", "b"}, "not both"},
  };
  // Each refusal gives the usage status, names the problem, points to the help and prints nothing
  // on standard output.
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, AnalyticsCommand::kUsage) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sniper analytics --help"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the very start, so this checks that the help begins
  // with the usage line.
  EXPECT_EQ(help.out.rfind("usage: sniper analytics", 0), 0u);
}

}  // namespace
