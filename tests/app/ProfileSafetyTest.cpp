// The subcommands on a profile another game holds, and on a disk that has
// run full: refused or reported, never a silent loss.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "AppTestFolder.h"
#include "InProcessCommand.h"
#include "platform/store/FaultyVfs.h"
#include "platform/store/ProfileStore.h"

namespace {

using apptest::Outcome;

// Runs the real executable (a process of its own) and keeps what it printed.
Outcome runBinary(const std::string& args) {
  Outcome o;
  // The shell splits args, so a path in it must hold no spaces, and redirections such as
  // </dev/null work. 2>&1 joins both streams in o.out, which is why the checks on these runs
  // search out and not err.
  FILE* pipe = ::popen((std::string(SNIPER_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return o;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) o.out.append(buffer, n);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not an exit code. A process ended by a signal becomes -1, which no
  // real exit code can equal.
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// Moves on by one character after a hit, so overlapping hits count too: "aa" occurs twice in
// "aaa".
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The inner block sets how long this process holds the profile: the store is destroyed at its
// closing brace, and the last run depends on that.
TEST(ProfileSafety, ASecondGameOnAProfileInUseIsRefusedWhileLookingStillWorks) {
  apptest::TestFolder folder;
  const std::string path = folder.file("p.db");
  // Played to the end before the profile is held, so that there is cash to read and a
  // LevelComplete event for analytics to show.
  ASSERT_EQ(apptest::runSubcommand("play", {"--mission", "1", "--autoplay", "--profile", path}).status, 0);
  const std::string profile = " --profile " + path;
  {
    // This test process plays the profile; other processes come and go.
    auto game = platform::ProfileStore::open(path);
    const int cash = game->getInt("cash");
    ASSERT_GT(cash, 0);
    // The parenthesis is left open on purpose of matching: the text is searched for as a part of
    // the message, up to the process number.
    const std::string holder = "in use by another game (process " + std::to_string(::getpid());
    for (const std::string& second : {std::string("play --mission 2 --autoplay"), std::string("campaign --autoplay"),
                                      std::string("console"), std::string("profile set cash 5"),
                                      std::string("profile reset")}) {
      SCOPED_TRACE(second);
      // Empty standard input lets the console command reach end of file instead of waiting for
      // someone to type.
      const Outcome o = runBinary(second + profile + " </dev/null");
      EXPECT_EQ(o.status, 1) << o.out;
      EXPECT_NE(o.out.find(holder), std::string::npos) << o.out;
      // No rewards line means the mission was turned away before it was played, not merely unable
      // to save afterwards.
      EXPECT_EQ(o.out.find("rewards:"), std::string::npos) << o.out;
    }
    // Commands that only read go through while the profile is held, and they see the value the
    // holder sees.
    const Outcome get = runBinary("profile get cash" + profile);
    EXPECT_EQ(get.status, 0) << get.out;
    EXPECT_EQ(get.out, std::to_string(cash) + "\n");
    const Outcome list = runBinary("profile list" + profile);
    EXPECT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("cash int " + std::to_string(cash)), std::string::npos) << list.out;
    const Outcome analytics = runBinary("analytics" + profile);
    EXPECT_EQ(analytics.status, 0) << analytics.out;
    EXPECT_NE(analytics.out.find("LevelComplete"), std::string::npos) << analytics.out;
  }
  // Once the first game ends, the next one plays and its reward adds up.
  const Outcome next = runBinary("play --mission 2 --autoplay" + profile);
  EXPECT_EQ(next.status, 0) << next.out;
}

TEST(ProfileSafety, ARewardThatCannotBeSavedIsToldOnceAndTheCommandFails) {
  apptest::TestFolder folder;
  const std::string path = folder.file("p.db");
  ASSERT_EQ(apptest::runSubcommand("play", {"--mission", "1", "--autoplay", "--profile", path}).status, 0);
  // The balance after mission 1 is the mark to compare with at the end.
  const int cash = platform::ProfileStore::openForReading(path)->getInt("cash");

  // Set up before the second play opens the profile, so that its files go through the failing
  // disk. The mission runs in this process for the same reason: a separate executable would not
  // meet this object.
  storetest::FaultyVfs disk;
  disk.setMode(storetest::FaultyVfs::Mode::DiskFull);
  const Outcome o = apptest::runSubcommand("play", {"--mission", "2", "--autoplay", "--profile", path});
  EXPECT_EQ(o.status, 1) << o.err;
  // The reward is still announced on the output, so the error text and status 1 are what tell the
  // player that it was not kept.
  EXPECT_NE(o.out.find("rewards: cash +250"), std::string::npos) << o.out;
  EXPECT_EQ(count(o.err, "progress cannot be saved"), 1u) << o.err;
  EXPECT_NE(o.err.find("disk is full"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("progress is not saved"), std::string::npos) << o.err;
  // The disk works again before the file is read, so the check below looks at what was stored and
  // not at a failing read.
  disk.setMode(storetest::FaultyVfs::Mode::PassThrough);
  // None of the 250 may have reached the file.
  EXPECT_EQ(platform::ProfileStore::openForReading(path)->getInt("cash"), cash);
}

}  // namespace
