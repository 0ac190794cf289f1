// Desktop OS services: which addresses may be opened and how they reach the
// opener, the installed-app check, the share link, and the recorded calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/services/Config.h"
#include "platform/services/DesktopOs.h"

using platform::DesktopOs;
using Lines = std::vector<std::string>;

namespace {

// Exercises the three things DesktopOs can do with an address: only record it, start an opener
// program with it, or hand it to a launcher callback. Accepted and refused requests both leave a
// line in the call record, and launching must be switched on in the constructor before anything
// goes further. An opener runs as a separate process, so the tests call waitForOpeners() before
// they look at what it wrote. The installed-app check and the URL encoding are tested from tables
// of cases.
TEST(DesktopOs, OpensOnlyWebAndMailAddressesWithoutControlCharacters) {
  const struct {
    std::string url;
    bool openable;
  } cases[] = {
      {"https://store.example/app/com.example.q?referrer=utm_source%3Dsniper", true},
      {"http://clients.example/generate_204", true},
      {"HTTPS://store.example/x", true},
      {"mailto:?body=hello%20there", true},
      {"https://store.example/a?b=1&c=$(id);`x`|y", true},  // never reaches a shell
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"store.example/app", false},
      {"https://store.example/a b", false},
      {"https://store.example/a\nrm -rf ~", false},
      {std::string("https://store.example/a\0b", 25), false},
      {"https://store.example/\x7f", false},
      {"https://store.example/" + std::string(9000, 'a'), false},
      {"", false},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, so the single recorded call belongs to this address.
    DesktopOs os;
    EXPECT_EQ(DesktopOs::isOpenableUrl(c.url), c.openable) << c.url;
    // openUrl() must agree with the static check. Launching is off by default, so true here means
    // accepted and recorded, not that anything was opened.
    EXPECT_EQ(os.openUrl(c.url), c.openable) << c.url;
    ASSERT_EQ(os.calls().size(), 1u);
    if (c.openable) {
      // An accepted address is recorded unchanged. A refused one is compared by prefix only, since
      // its control characters may not appear raw in the record.
      EXPECT_EQ(os.calls()[0], "open " + c.url);
    }
    else EXPECT_EQ(os.calls()[0].rfind("open refused ", 0), 0u) << os.calls()[0];
    // A recorded line stays one line.
    EXPECT_EQ(os.calls()[0].find_first_of(std::string("\n\r\0", 3)), std::string::npos);
  }
}

// A stand-in opener that writes each argument it receives on its own line.
struct FakeOpener {
  // Held by reference, so the folder must outlive the opener.
  servicestest::TempDir& dir;
  std::string program;
  explicit FakeOpener(servicestest::TempDir& d) : dir(d) {
    // The quoted "$@" keeps each argument whole, so an address split in two would show up as two
    // lines. Appending with >> lets a second launch add to the file instead of replacing the first
    // one's output.
    program = dir.write("opener", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                                      dir.file("opened.txt") + "\"\n");
    // The script is started as a program, so it needs the execute permission.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }
  std::string opened() const { return dir.read("opened.txt"); }
};

TEST(DesktopOs, LaunchingHandsTheAddressOverAsOneUntouchedArgument) {
  servicestest::TempDir dir;
  FakeOpener opener(dir);
  DesktopOs os(nullptr, true);
  os.setOpenerProgram(opener.program);
  const std::string tricky = "https://store.example/a?b=1&c=$(touch%20x);'q'";
  EXPECT_TRUE(os.openUrl(tricky));
  os.waitForOpeners();  // one opener at a time, so their lines come in order
  EXPECT_FALSE(os.openUrl("file:///etc/passwd"));
  os.shareText("Play this: https://store.example/app/x & more");
  os.waitForOpeners();
  // Just two lines: the refused file address left none. The share text is percent-encoded into the
  // mail body, where & becomes %26 because a bare one would end the body and begin another mail
  // field.
  EXPECT_EQ(opener.opened(), tricky + "\n" +
                                 "mailto:?body=Play%20this%3A%20https%3A%2F%2Fstore.example%2Fapp%2Fx%20%26%20more\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path / "x"));
  // The record keeps the shared text as the caller gave it, not the mailto address built from it.
  EXPECT_EQ(os.drain(), (Lines{"open " + tricky, "open refused file:///etc/passwd",
                               "share Play this: https://store.example/app/x & more"}));
}

// A host's own launcher (a browser page's new tab) gets exactly what the
// opener program would: allowed addresses and the share's mail, nothing refused.
TEST(DesktopOs, AHostsLauncherTakesTheAcceptedAddressesInsteadOfTheOpener) {
  servicestest::TempDir dir;
  FakeOpener opener(dir);
  DesktopOs os(nullptr, true);
  os.setOpenerProgram(opener.program);
  std::vector<std::string> handed;
  bool answer = true;
  // Captures by reference, so changing answer later changes what the same launcher replies.
  os.setLauncher([&](const std::string& url) {
    handed.push_back(url);
    return answer;
  });
  EXPECT_TRUE(os.openUrl("https://store.example/a"));
  EXPECT_FALSE(os.openUrl("javascript:alert(1)"));
  EXPECT_FALSE(os.openUrl("https://store.example/a b"));
  os.shareText("Play & win");
  answer = false;  // a pop-up blocker said no
  // The address is acceptable and is handed over; the false comes from the launcher's own answer,
  // which openUrl() passes on.
  EXPECT_FALSE(os.openUrl("https://store.example/b"));
  // Without this wait, an opener started by mistake might not have written its file yet and the
  // check below would pass too early.
  os.waitForOpeners();
  EXPECT_EQ(handed, (Lines{"https://store.example/a", "mailto:?body=Play%20%26%20win", "https://store.example/b"}));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "opened.txt")) << "the opener program never ran";

  DesktopOs recording;  // launching off: the launcher is not asked either
  recording.setLauncher([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  // Drops the three addresses from the first half, so any entry found below comes from the
  // recording object.
  handed.clear();
  EXPECT_TRUE(recording.openUrl("https://store.example/a"));
  EXPECT_TRUE(handed.empty());
}

TEST(DesktopOs, WithoutLaunchingOnlyRecordsAndAMissingOpenerIsAFailedOpen) {
  servicestest::TempDir dir;
  FakeOpener opener(dir);
  DesktopOs recording;  // launching off
  recording.setOpenerProgram(opener.program);
  EXPECT_TRUE(recording.openUrl("https://store.example/a"));
  recording.shareText("hi");
  recording.waitForOpeners();
  EXPECT_FALSE(std::filesystem::exists(dir.path / "opened.txt"));
  EXPECT_EQ(recording.drain(), (Lines{"open https://store.example/a", "share hi"}));

  DesktopOs launching(nullptr, true);
  launching.setOpenerProgram(dir.file("no-such-opener"));
  testing::internal::CaptureStderr();
  // A program that cannot be started is reported by openUrl() itself, with no need to wait for
  // openers first.
  EXPECT_FALSE(launching.openUrl("https://store.example/a"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot start"), std::string::npos);
}

TEST(DesktopOs, AnAppIsInstalledWithADesktopEntryOrWhenTheConfigurationListsIt) {
  servicestest::TempDir dir;
  dir.write("user/com.example.quorvath.desktop", "[Desktop Entry]\n");
  dir.write("system/com.example.tindral.desktop", "[Desktop Entry]\n");
  dir.write("user/evil.desktop", "[Desktop Entry]\n");
  dir.write("user/folder.desktop/keep", "");  // a folder named like an entry
  // The first id has no desktop entry, so only this list can make it installed. The second is both
  // listed and backed by a file, as user/../user/evil.desktop leads to user/evil.desktop, so only
  // a check of the id's form can turn it down.
  const auto config = platform::Config::of({{"installedApps", {"com.example.belmire", "../user/evil"}}});
  DesktopOs os(&config);
  // The missing folder stands before system on purpose: the search must carry on past it to find
  // com.example.tindral.
  os.setApplicationDirs({dir.file("user"), dir.file("missing"), dir.file("system")});
  const struct {
    std::string id;
    bool installed;
  } cases[] = {
      {"com.example.quorvath", true},
      {"com.example.tindral", true},
      {"com.example.belmire", true},
      {"com.example.ospreth", false},
      {"folder", false},
      {"../user/evil", false},  // listed, but not an app id
      {"user/evil", false},
      {"..", false},
      {"", false},
      {"com.example quorvath", false},
      {"com.example.quorvath\n", false},
      {"-rf", false},
  };
  for (const auto& c : cases) EXPECT_EQ(os.isAppInstalled(c.id), c.installed) << c.id;
  const auto calls = os.drain();
  // Calls are recorded in table order, one for each query, so these indexes are rows of the table
  // and move if a case is inserted above them.
  EXPECT_EQ(calls[0], "installed? com.example.quorvath yes");
  EXPECT_EQ(calls[3], "installed? com.example.ospreth no");
  // The newline is recorded as the four characters \x0a, which keeps the entry on one line.
  EXPECT_EQ(calls[10], "installed? com.example.quorvath\\x0a no");
  // An object that was given no folders still has default ones to search.
  EXPECT_FALSE(DesktopOs(nullptr).applicationDirs().empty());
}

TEST(DesktopOs, UrlEncodingKeepsOnlyUnreservedCharacters) {
  const struct {
    std::string text, encoded;
  } cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b&c=d?e/f#g", "a%20b%26c%3Dd%3Fe%2Ff%23g"},
      {"line\nbreak", "line%0Abreak"},
      {"\xc3\xa9", "%C3%A9"},
      {"", ""},
  };
  // Encoding works byte by byte with two uppercase hex digits: the two UTF-8 bytes c3 a9 become
  // %C3%A9, and a newline becomes %0A, not %A.
  for (const auto& c : cases) EXPECT_EQ(DesktopOs::urlEncode(c.text), c.encoded) << c.text;
}

}  // namespace
