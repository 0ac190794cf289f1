// The diagnostic log: drains, echo, and the bound on kept lines.
#include <gtest/gtest.h>

#include "platform/services/DebugLog.h"

using platform::DebugLog;

namespace {

// Covers a log that keeps its lines for reading and separately remembers how far it has been
// drained. Draining hands out the new lines without removing them from the kept ones, echo copies
// lines to stderr while it is on, and a long session drops old lines without upsetting either.
TEST(DebugLog, DrainGivesWhatCameSinceTheLastDrainAndLinesKeepsAll) {
  DebugLog log;
  EXPECT_TRUE(log.drain().empty());
  log.write("NoAds");
  log.write("This");
  EXPECT_EQ(log.drain(), (std::vector<std::string>{"NoAds", "This"}));
  EXPECT_TRUE(log.drain().empty());
  log.write("3");
  EXPECT_EQ(log.drain(), std::vector<std::string>{"3"});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"NoAds", "This", "3"}));
}

TEST(DebugLog, EchoesToStderrOnlyWhenAsked) {
  DebugLog log;
  testing::internal::CaptureStderr();
  log.write("quiet");
  log.setEcho(true);
  log.write("loud");
  log.setEcho(false);
  log.write("quiet again");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n");
}

TEST(DebugLog, ALongSessionKeepsTheNewestLinesAndDrainsStayInStep) {
  DebugLog log;
  // Three times the kept amount forces old lines out before the final drain.
  const std::size_t total = 3 * DebugLog::kKeptLines;
  for (std::size_t i = 0; i < total - 5; ++i) log.write(std::to_string(i));
  log.drain();
  for (std::size_t i = total - 5; i < total; ++i) log.write(std::to_string(i));
  EXPECT_LE(log.lines().size(), 2 * DebugLog::kKeptLines);
  EXPECT_GE(log.lines().size(), DebugLog::kKeptLines);
  EXPECT_EQ(log.lines().back(), std::to_string(total - 1));
  // Lines stay in order with no gap among those kept.
  const std::size_t first = std::stoul(log.lines().front());
  // The number in the oldest kept line fixes what each later one must be, so a gap or swap fails
  // at its index.
  for (std::size_t i = 0; i < log.lines().size(); ++i) ASSERT_EQ(log.lines()[i], std::to_string(first + i));
  // Only the five lines written after the earlier drain come out, although trimming has shifted
  // positions.
  EXPECT_EQ(log.drain(), (std::vector<std::string>{std::to_string(total - 5), std::to_string(total - 4),
                                                    std::to_string(total - 3), std::to_string(total - 2),
                                                    std::to_string(total - 1)}));
}

}  // namespace
