// Build configuration: dotted look-ups, read errors, and the shipped file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/reflect/LoadContext.h"
#include "platform/services/Config.h"
#include "platform/services/DesktopOs.h"
#include "TempDir.h"

using platform::Config;

namespace {

// Checks the look-ups against one constant document parsed in memory, which every look-up test
// shares and none can change. The reading tests go through real files instead: small ones written
// to a temporary folder, then the config.json under SNIPER_DATA_DIR. The document is built before
// main starts, so a throw while parsing it would end the program before a single test ran.
const Config sample = Config::of(nlohmann::json::parse(R"({
  "top": "one",
  "number": 7,
  "apps": {"quorvath": {"store": "https://store.example/q", "appId": "com.example.q"}},
  "installedApps": ["a.b", 3, "c.d"],
  "emptyList": [],
  "notAList": "x"
})"));

TEST(Config, TextFollowsDottedKeysAndAnswersEmptyWhenNotAText) {
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {
      {"top", "one"},
      {"apps.quorvath.store", "https://store.example/q"},
      {"apps.quorvath.appId", "com.example.q"},
      {"apps.quorvath", ""},          // an object
      {"number", ""},                 // a number
      {"apps.quorvath.store.x", ""},  // below a text
      {"apps.tindral.store", ""},     // absent
      {"", ""},
      {".", ""},
      {"apps..store", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(sample.text(c.key), c.expected) << c.key;
  // An object counts as present although text() answers empty for the same key, so an empty text
  // alone does not prove a key absent.
  EXPECT_TRUE(sample.has("apps.quorvath"));
  EXPECT_FALSE(sample.has("apps.tindral"));
}

TEST(Config, ListKeepsOnlyTextsAndIsEmptyForAnythingElse) {
  // The number 3 between the two texts is skipped, not turned into "3", and the texts keep their
  // order.
  EXPECT_EQ(sample.list("installedApps"), (std::vector<std::string>{"a.b", "c.d"}));
  EXPECT_TRUE(sample.list("emptyList").empty());
  EXPECT_TRUE(sample.list("notAList").empty());
  EXPECT_TRUE(sample.list("missing").empty());
}

TEST(Config, ReadRejectsUnusableFilesWithAMessageNamingTheFile) {
  servicestest::TempDir dir;
  // A null content also stands for the folder and the pipe, which are made before the loop because
  // they are not written as text. The value 1e400 is well-formed JSON but too large for a double;
  // the parser reports that with a different exception from a syntax error, yet the message must
  // be the same.
  const struct {
    const char* name;
    const char* content;  // null: no file
    const char* says;
  } cases[] = {
      {"missing.json", nullptr, "cannot be opened"},
      {"broken.json", R"({"adverts": {"bannerUnit": )", "not valid JSON"},
      {"empty.json", "", "not valid JSON"},
      {"array.json", R"(["a"])", "JSON object"},
      {"overflow.json", R"({"adverts": {"timeout": 1e400}})", "not valid JSON"},
      {"folder.json", nullptr, "is a folder"},
      {"pipe.json", nullptr, "is a named pipe"},
  };
  std::filesystem::create_directory(dir.path / "folder.json");
  ASSERT_EQ(::mkfifo((dir.path / "pipe.json").c_str(), 0600), 0);  // reading it would wait for ever
  for (const auto& c : cases) {
    const std::string path = c.content ? dir.write(c.name, c.content) : (dir.path / c.name).string();
    try {
      // Reaching the line after this call is the failure. An exception of another type is not
      // caught below, so it fails the test too.
      Config::read(path);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const platform::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Config::of(nlohmann::json::array()), platform::LoadError);
  EXPECT_EQ(Config::read(dir.write("good.json", R"({"a": {"b": "c"}})")).text("a.b"), "c");
}

// Every identifier the game reaches for is present and usable.
TEST(Config, ShippedConfigurationHoldsEveryIdentifier) {
  const Config config = Config::read(std::string(SNIPER_DATA_DIR) + "/config.json");
  for (const char* key : {"adverts.bannerUnit", "adverts.interstitialUnit", "adverts.videoGameId"})
    EXPECT_FALSE(config.text(key).empty()) << key;
  for (const char* key : {"internetCheck", "store.game", "store.newerEdition", "shareLink", "apps.quorvath.store",
                          "apps.belmire.store", "apps.belmire.panelStore", "apps.tindral.store",
                          "apps.ospreth.store", "apps.vantlow.store"})
    EXPECT_TRUE(platform::DesktopOs::isOpenableUrl(config.text(key))) << key << " = " << config.text(key);
  // rfind from position 0 can match only at the very start, so this is a prefix test that https
  // passes as well.
  EXPECT_EQ(config.text("internetCheck").rfind("http", 0), 0u);
  for (const char* app : {"quorvath", "belmire", "tindral", "ospreth", "vantlow"})
    EXPECT_TRUE(platform::DesktopOs::isValidAppId(config.text(std::string("apps.") + app + ".appId"))) << app;
  EXPECT_NE(config.text("apps.belmire.store"), config.text("apps.belmire.panelStore"));
  // Asked of the raw document because list() would answer empty for a missing or mistyped entry
  // and hide the mistake; at() throws when the key is absent.
  EXPECT_TRUE(config.document().at("installedApps").is_array());
}

}  // namespace
