/*
 * Runs the profile command in the test process and checks its exit status and what it prints. The
 * fixture gives each test its own folder and profile path; run puts that path in front of the
 * arguments and hands them to runProfile, which captures both output streams. Calls to run within
 * a test work on the same profile file, so their order matters. The tests at the end check how the
 * profile path and its data folder are chosen, without running the command.
 */
#include "app/ProfileCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app/DataPaths.h"
#include "platform/store/ProfileStore.h"
#include "platform/store/TempFolder.h"
#include "support/PrivateMount.h"

namespace {

using app::DataPaths;
using storetest::TempFolder;

// Status is 0 for success, 2 for a command line refused as wrong, and 1 when the line is well
// formed but the key is not stored or the profile cannot be changed.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome runProfile(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = app::runProfileCommand(args, out, err);
  return {status, out.str(), err.str()};
}

class ProfileCommandTest : public ::testing::Test {
 protected:
  // The option goes first, so a "--" among the arguments does not swallow it.
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--profile", path});
    return runProfile(std::move(args));
  }
  // Must stay declared before path, whose initialiser uses it, because members are initialised in
  // order of declaration.
  TempFolder dir;
  std::string path = dir.file("profile.db");
};

TEST_F(ProfileCommandTest, SetValuesReadBackAndList) {
  // Most keys here go without --kind; mood and speed state theirs, once after the value and once
  // before the key. The "--" ends the options, so --dashes-- is taken as a value.
  const std::vector<std::vector<std::string>> writes = {
      {"set", "cash", "500"},
      {"set", "sensitivity", "2.5"},
      {"set", "DailyBonus", "8/16/2017 2:23:00 PM"},
      {"set", "BonusDay", "-1"},
      {"set", "mood", "calm", "--kind", "text"},
      {"set", "--kind=float", "speed", "1e-3"},
      {"set", "name", "--", "--dashes--"},
  };
  for (const auto& w : writes) {
    const Outcome o = run(w);
    EXPECT_EQ(o.status, 0) << w[1] << ": " << o.err;
  }
  // Floats print from the stored number, not the typed text, so 1e-3 comes back as 0.001.
  const struct {
    const char* key;
    const char* printed;
  } reads[] = {{"cash", "500\n"}, {"sensitivity", "2.5\n"}, {"DailyBonus", "8/16/2017 2:23:00 PM\n"},
               {"BonusDay", "-1\n"}, {"mood", "calm\n"}, {"speed", "0.001\n"}, {"name", "--dashes--\n"}};
  for (const auto& r : reads) EXPECT_EQ(run({"get", r.key}).out, r.printed) << r.key;

  // The list is sorted by key with capitals before small letters, which puts DailyBonus ahead of
  // cash.
  EXPECT_EQ(run({"list"}).out,
            "BonusDay int -1\n"
            "DailyBonus text 8/16/2017 2:23:00 PM\n"
            "cash int 500\n"
            "mood text calm\n"
            "name text --dashes--\n"
            "sensitivity float 2.5\n"
            "speed float 0.001\n");
  // The game sees the same values with the same kinds.
  auto store = platform::ProfileStore::open(path);
  EXPECT_EQ(store->getInt("cash"), 500);
  EXPECT_EQ(store->getFloat("sensitivity"), 2.5f);
}

TEST_F(ProfileCommandTest, WrongCommandLinesAreRefusedWithoutTouchingTheProfile) {
  // Numbers must fit the stored type: 99999999999 is too large for a 32-bit int, and 1e39 is above
  // the largest float, about 3.4e38, though a double could hold it. The last row is a well-formed
  // command that finds nothing, hence status 1.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* errorMentions;
  } cases[] = {
      {{}, 2, "a command is needed"},
      {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
      {{"get"}, 2, "too few"},
      {{"get", "cash", "gold"}, 2, "too many"},
      {{"set", "cash"}, 2, "too few"},
      {{"list", "--kind", "int"}, 2, "--kind belongs to get and set"},
      {{"set", "cash", "5", "--kind", "number"}, 2, "int, float or text"},
      {{"set", "cash", "5", "--kind", "float"}, 2, "\"cash\" holds int values"},
      {{"set", "cash", "abc"}, 2, "not a whole number"},
      {{"set", "cash", "5.5"}, 2, "not a whole number"},
      {{"set", "cash", "99999999999"}, 2, "not a whole number"},
      {{"set", "volume", "loud"}, 2, "not a finite number"},
      {{"set", "volume", "inf"}, 2, "not a finite number"},
      {{"set", "sensitivity", "1e39"}, 2, "\"1e39\" is not a finite number, as \"sensitivity\" needs"},
      {{"set", "odd", "nan", "--kind", "float"}, 2, "as \"odd\" needs"},
      {{"set", "mystery", "1"}, 2, "not a key of this game"},
      {{"list", "--colour"}, 2, "unknown option \"--colour\""},
      {{"get", "cash"}, 1, "\"cash\" is not stored"},
  };
  for (const auto& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.errorMentions), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  // Checked after the whole table, so it covers the final get too: looking up a key does not
  // create the file.
  EXPECT_FALSE(std::filesystem::exists(path)) << "a refused command created the profile";
  // Calls runProfile directly, since run would supply the very path that has to be missing here.
  const Outcome noPath = runProfile({"list", "--profile"});
  EXPECT_EQ(noPath.status, 2);
  EXPECT_NE(noPath.err.find("--profile needs a file path"), std::string::npos);
}

TEST_F(ProfileCommandTest, HelpForTheGroupAndEachCommand) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {{{"--help"}, "usage: sniper profile COMMAND"},
               {{"-h"}, "usage: sniper profile COMMAND"},
               {{"list", "--help"}, "usage: sniper profile list"},
               {{"get", "--help"}, "usage: sniper profile get KEY"},
               {{"--help", "set"}, "usage: sniper profile set KEY VALUE"},
               {{"reset", "--help"}, "usage: sniper profile reset"}};
  for (const auto& c : cases) {
    const Outcome o = runProfile(c.args);
    EXPECT_EQ(o.status, 0);
    // Searching backwards from position 0 can match only at the start, so the usage line has to
    // come first in the output.
    EXPECT_EQ(o.out.rfind(c.mentions, 0), 0u) << o.out;
  }
}

TEST_F(ProfileCommandTest, ResetDeletesEveryValue) {
  ASSERT_EQ(run({"set", "cash", "500"}).status, 0);
  ASSERT_EQ(run({"set", "init", "1"}).status, 0);
  const Outcome reset = run({"reset"});
  EXPECT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(run({"list"}).out, "");
  EXPECT_EQ(run({"get", "cash"}).status, 1);
}

TEST_F(ProfileCommandTest, ADamagedProfileIsReportedAndKept) {
  storetest::writeBytes(path, "not a profile");
  // The command moves the damaged file aside and goes on with a new profile, so the status is 0
  // and the news goes to the error stream.
  const Outcome o = run({"set", "cash", "7"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.err.find(path + ".damaged-1"), std::string::npos) << o.err;
  EXPECT_EQ(storetest::readBytes(path + ".damaged-1"), "not a profile");
  EXPECT_EQ(run({"get", "cash"}).out, "7\n");
}

// Looking needs no write access: on a read-only mount list and get work,
// and only a change is refused.
TEST_F(ProfileCommandTest, AProfileOnAReadOnlyMountCanBeLookedAt) {
  ASSERT_EQ(run({"set", "cash", "750"}).status, 0);
  // The callback answers with its return value and a text instead of gtest checks; the text
  // gathers the output of all three commands, so a failure shows each. The set has to end with 1,
  // not 2, as its command line is correct.
  const auto outcome = testsupport::inPrivateMount(dir.path.string(), testsupport::MountKind::ReadOnly, [&](std::string& report) {
    const Outcome list = run({"list"});
    const Outcome get = run({"get", "cash"});
    const Outcome set = run({"set", "cash", "1"});
    report = "list: " + list.out + list.err + "get: " + get.out + get.err + "set: " + set.err;
    return list.status == 0 && list.out.find("cash int 750") != std::string::npos && get.status == 0 &&
           get.out == "750\n" && set.status == 1 && set.err.find("cannot") != std::string::npos;
  });
  if (!outcome.available) GTEST_SKIP() << "no private mount namespace on this machine";
  EXPECT_TRUE(outcome.passed) << outcome.report;
}

TEST_F(ProfileCommandTest, AKeyUnderSeveralKindsShowsEach) {
  ASSERT_EQ(run({"set", "x", "3", "--kind", "int"}).status, 0);
  // Values are stored per kind, so this adds a text beside the int instead of replacing it. With
  // two kinds stored, get puts the kind before each value; with --kind it prints the bare value.
  ASSERT_EQ(run({"set", "x", "three", "--kind", "text"}).status, 0);
  EXPECT_EQ(run({"get", "x"}).out, "int 3\ntext three\n");
  EXPECT_EQ(run({"get", "x", "--kind", "text"}).out, "three\n");
}

TEST(DataPaths, ChoosesTheProfileFile) {
  using Env = std::map<std::string, std::string>;
  // The order is option, SNIPER_PROFILE, XDG_DATA_HOME, then HOME. An empty SNIPER_PROFILE counts
  // as unset, and a relative XDG_DATA_HOME is passed over, so relative/dir gives way to
  // /home/p/.local/share.
  const struct {
    std::string option;
    Env env;
    std::string expected;
  } cases[] = {
      {"/x/given.db", {{"SNIPER_PROFILE", "/env.db"}, {"HOME", "/home/p"}}, "/x/given.db"},
      {"", {{"SNIPER_PROFILE", "/env.db"}, {"XDG_DATA_HOME", "/xdg"}}, "/env.db"},
      {"", {{"SNIPER_PROFILE", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/sniper/profile.db"},
      {"", {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}}, "/home/p/.local/share/sniper/profile.db"},
      {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/sniper/profile.db"},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DataPaths::profilePath(c.option, lookup), c.expected);
  }
  // Without HOME the user database still names a home folder.
  const std::string noHome = DataPaths::profilePath("", [](const char*) -> const char* { return nullptr; });
  // The home folder found here depends on the machine, so just the file name is checked.
  EXPECT_NE(noHome.find("profile.db"), std::string::npos);
}

TEST(DataPaths, TheDataFolderIsTheProfilesFolder) {
  EXPECT_EQ(DataPaths::dataFolderOf("/home/p/.local/share/sniper/profile.db"), "/home/p/.local/share/sniper");
  EXPECT_EQ(DataPaths::dataFolderOf("saves/p.db"), "saves");
  // A bare file name has no folder part, so the answer is the current folder as "." and not an
  // empty string.
  EXPECT_EQ(DataPaths::dataFolderOf("p.db"), ".");
}

}  // namespace
