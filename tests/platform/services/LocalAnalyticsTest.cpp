// Local analytics: events in memory with their time, the JSON-lines file and
// reading it back through damage.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempDir.h"
#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"
#include "platform/services/LocalAnalytics.h"

using platform::AnalyticsEvent;
using platform::LocalAnalytics;
using nlohmann::json;

namespace {

// Checks LocalAnalytics along the path of an event: customEvent() stamps it with a time, keeps it
// in memory and, when a path was given, appends it to a file as one line of JSON. events() shows
// what is held in memory, while drain() hands out what was added since the previous drain.
// scanFile() reads a file back and reports damaged lines and unreadable files, and readFile()
// returns just the events. File trouble must not cost the events in memory, and both memory and
// files must stay bounded.
std::vector<std::string> names(const std::vector<AnalyticsEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.name);
  return out;
}

TEST(LocalAnalytics, KeepsEventsInOrderWithADateTimeAndDrainsOnlyTheNewOnes) {
  LocalAnalytics analytics;
  analytics.customEvent("LevelStart", {{"levelindex", 3}});
  analytics.customEvent("LevelComplete", {{"levelindex", 3}});
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0].values, json({{"levelindex", 3}}));
  // With no clock given, the event still needs a time in the format parseDateTime() accepts.
  EXPECT_TRUE(platform::parseDateTime(analytics.events()[0].time).has_value()) << analytics.events()[0].time;
  EXPECT_EQ(names(analytics.drain()), (std::vector<std::string>{"LevelStart", "LevelComplete"}));
  // A drain moves a mark forward and removes nothing, which is why events() still counts all three
  // at the end.
  EXPECT_TRUE(analytics.drain().empty());
  analytics.customEvent("LevelStart", {{"levelindex", 4}});
  const auto fresh = analytics.drain();
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].values["levelindex"], 4);
  EXPECT_EQ(analytics.events().size(), 3u);
}

TEST(LocalAnalytics, TimeComesFromTheGameClock) {
  // Declared before the analytics object, which gets a pointer to it, so the clock is destroyed
  // last.
  platform::Clock clock;
  clock.set({2017, 8, 16, 14, 23, 0});
  LocalAnalytics analytics(&clock);
  analytics.customEvent("LevelStart", {{"levelindex", 1}});
  // 90 seconds after 2:23:00 PM is 2:24:30 PM. The first event must keep its earlier time, so the
  // clock is read when an event arrives, not when it is looked at.
  clock.advance(90);
  analytics.customEvent("LevelComplete", {{"levelindex", 1}});
  EXPECT_EQ(analytics.events()[0].time, "8/16/2017 2:23:00 PM");
  EXPECT_EQ(analytics.events()[1].time, "8/16/2017 2:24:30 PM");
}

TEST(LocalAnalytics, FileGetsOneLinePerEventInAFolderItCreatesAndReadsBackEqual) {
  servicestest::TempDir dir;
  const std::string path = dir.file("deep/er/analytics.jsonl");
  {
    LocalAnalytics analytics(nullptr, path);
    analytics.customEvent("LevelStart", {{"levelindex", 1}});
    // The quote and the newline must be escaped inside the JSON text. A raw newline would split
    // this event into two damaged lines.
    analytics.customEvent("LevelComplete", {{"levelindex", 1}, {"note", "a \"quoted\"\nline"}});
    EXPECT_EQ(analytics.fileError(), "");
    // Read while the writer is still alive, so an event has to be in the file by the time
    // customEvent() returns, not just after the object closes.
    EXPECT_EQ(LocalAnalytics::readFile(path), analytics.events());
  }
  // A later session appends.
  LocalAnalytics later(nullptr, path);
  later.customEvent("LevelStart", {{"levelindex", 2}});
  EXPECT_EQ(names(LocalAnalytics::readFile(path)),
            (std::vector<std::string>{"LevelStart", "LevelComplete", "LevelStart"}));
  const std::string text = dir.read("deep/er/analytics.jsonl");
  // Three events make three newlines, so the one inside the note was not written raw and the last
  // line is ended too.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(LocalAnalytics, ReadingSkipsDamagedLinesAndCountsThem) {
  servicestest::TempDir dir;
  const std::string good = R"({"time":"8/16/2017 2:23:00 PM","name":"LevelStart","values":{"levelindex":5}})";
  const std::string damaged[] = {
      "not json at all",
      R"({"time":"8/16/2017 2:23:00 PM","name":"LevelSta)",        // cut off
      R"(["time","name","values"])",                                // not an object
      R"({"name":"LevelStart","values":{}})",                       // no time
      R"({"time":"x","name":"","values":{}})",                      // empty name
      R"({"time":"x","name":"LevelStart","values":[1]})",           // values not a map
      R"({"time":7,"name":"LevelStart","values":{}})",              // time not a text
  };
  std::string content = good + "\n\n   \n";  // blank lines are not damage
  for (const auto& line : damaged) content += line + "\n";
  // The carriage return before the newline must not make the line count as damaged.
  content += good + "\r\n";  // written on another system
  const auto file = LocalAnalytics::scanFile(dir.write("a.jsonl", content));
  // Counted from the array, so a new kind of damage can be added above without changing a number
  // here.
  EXPECT_EQ(file.damagedLines, static_cast<int>(std::size(damaged)));
  ASSERT_EQ(file.events.size(), 2u);
  // The second event is the line with the carriage return, placed after all the damage: one bad
  // line must not stop the reading.
  EXPECT_EQ(file.events[1].time, "8/16/2017 2:23:00 PM");
  EXPECT_EQ(file.events[1].values["levelindex"], 5);
  // A file that does not exist reads as no events rather than as an error.
  EXPECT_TRUE(LocalAnalytics::readFile(dir.file("never-written.jsonl")).empty());
}

TEST(LocalAnalytics, AWriteCutOffEarlierDoesNotSwallowTheNextEvent) {
  servicestest::TempDir dir;
  // The fragment has no newline at its end. If the next event were appended directly, both would
  // form one unreadable line and the new event would be lost, so the writer has to start a new
  // line first.
  const std::string path = dir.write("a.jsonl", R"({"time":"1/1/2020 1:00:00 AM","name":"LevelStart","val)");
  LocalAnalytics analytics(nullptr, path);
  analytics.customEvent("LevelComplete", {{"levelindex", 9}});
  const auto file = LocalAnalytics::scanFile(path);
  // The old fragment stays in the file as one damaged line.
  EXPECT_EQ(file.damagedLines, 1);
  EXPECT_EQ(names(file.events), std::vector<std::string>{"LevelComplete"});
}

TEST(LocalAnalytics, AnUnwritableFileCostsOnlyTheFileCopy) {
  servicestest::TempDir dir;
  // A folder where the file should be: it can never be opened for writing.
  std::filesystem::create_directories(dir.path / "taken.jsonl");
  // Capturing starts before the object is made, so a complaint from the constructor would be
  // counted as well.
  testing::internal::CaptureStderr();
  LocalAnalytics analytics(nullptr, dir.file("taken.jsonl"));
  analytics.customEvent("LevelStart", {{"levelindex", 1}});
  analytics.customEvent("LevelStart", {{"levelindex", 2}});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(analytics.events().size(), 2u);
  EXPECT_NE(analytics.fileError(), "");
  // Said once, not on every event.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A pipe where the file belongs would block the game at its next event, an
// endless device fill the memory of whoever reads it: neither is touched.
TEST(LocalAnalytics, APipeOrDeviceWhereTheFileBelongsIsNeitherWrittenNorRead) {
  servicestest::TempDir dir;
  const std::string pipe = dir.file("pipe.jsonl");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string device = dir.file("zero.jsonl");
  // The path itself is a symbolic link, so the check must look at what it leads to in order to see
  // a device.
  std::filesystem::create_symlink("/dev/zero", device);
  for (const std::string& path : {pipe, device}) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    LocalAnalytics analytics(nullptr, path);
    analytics.customEvent("LevelStart", {{"levelindex", 1}});
    analytics.customEvent("LevelStart", {{"levelindex", 2}});
    const std::string said = testing::internal::GetCapturedStderr();
    // Both events are kept in memory although neither could go to the file.
    EXPECT_EQ(analytics.events().size(), 2u);
    EXPECT_NE(analytics.fileError().find("not a plain file"), std::string::npos) << analytics.fileError();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    const platform::AnalyticsFile file = LocalAnalytics::scanFile(path);
    EXPECT_TRUE(file.events.empty());
    // A file that was refused is listed in unread with the reason, so the caller can tell it from
    // an empty one.
    ASSERT_EQ(file.unread.size(), 1u);
    EXPECT_NE(file.unread[0].find(path == pipe ? "is a named pipe" : "is a device"), std::string::npos) << file.unread[0];
  }
}

TEST(LocalAnalytics, TextsThatAreNotUtf8AreWrittenRatherThanThrown) {
  servicestest::TempDir dir;
  LocalAnalytics analytics(nullptr, dir.file("a.jsonl"));
  // The JSON library's dump() throws on invalid UTF-8 by default, so the writer has to choose a
  // more lenient way of handling it.
  EXPECT_NO_THROW(analytics.customEvent("Odd", {{"text", std::string("bad \xff byte")}}));
  const auto events = LocalAnalytics::readFile(dir.file("a.jsonl"));
  ASSERT_EQ(events.size(), 1u);
  // Only the name is compared, because the bad byte need not come back unchanged.
  EXPECT_EQ(events[0].name, "Odd");
}

}  // namespace

namespace {

TEST(LocalAnalytics, ALongSessionKeepsMemoryAndFilesBounded) {
  servicestest::TempDir dir;
  const std::string path = dir.file("analytics.jsonl");
  constexpr std::uintmax_t kLimit = 4096;
  LocalAnalytics analytics(nullptr, path, kLimit);
  constexpr int kEvents = 5000;
  for (int i = 0; i < kEvents; ++i) analytics.customEvent(i % 2 ? "LevelComplete" : "LevelStart", {{"levelindex", i}});
  // The list may grow past kKeptEvents before old events are dropped, but must stay below twice
  // that number. The test works only while kKeptEvents is no larger than the 5000 events sent.
  EXPECT_LT(analytics.events().size(), 2 * LocalAnalytics::kKeptEvents);
  EXPECT_GE(analytics.events().size(), LocalAnalytics::kKeptEvents);
  // Trimming takes the oldest events, so the last one sent, with levelindex 4999, must still be
  // there.
  EXPECT_EQ(analytics.events().back().values, json({{"levelindex", kEvents - 1}}));
  // The file was rotated: the current one and the older one, each near the limit.
  const auto current = std::filesystem::file_size(path), older = std::filesystem::file_size(path + ".1");
  // The extra 200 bytes leave room for a file to pass the limit by a line; an event here takes
  // less than half of that.
  EXPECT_LE(current, kLimit + 200);
  EXPECT_LE(older, kLimit + 200);
  // Read back, the older file comes first and the newest events last, in order.
  const auto events = LocalAnalytics::readFile(path);
  // Makes sure the loop below has something to compare, since it would pass on an empty list.
  ASSERT_GT(events.size(), 10u);
  EXPECT_EQ(events.back().values, json({{"levelindex", kEvents - 1}}));
  // Each levelindex must be one more than the one before, so a gap, a repeat or swapped files at
  // the rotation would fail. The first number is left open because older events have been rotated
  // away.
  for (size_t i = 1; i < events.size(); ++i)
    ASSERT_EQ(events[i].values["levelindex"].get<int>(), events[i - 1].values["levelindex"].get<int>() + 1) << i;
}

}  // namespace
