// Every subcommand's help and mistakes in one wording: helps begin
// "usage: COMMAND", a mistake is one line "COMMAND: cause; try "HELP"" naming
// the command it was given to and a help that exists and lists what was meant.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "InProcessCommand.h"

namespace {

using apptest::runInProcess;

// Splits at white space only and knows no quotes, which is enough for help command lines, whose
// words hold no spaces.
std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The help printed by a command line such as "sniper profile get --help".
apptest::Outcome helpOf(const std::string& help) {
  std::vector<std::string> words = wordsOf(help);
  // runInProcess takes the arguments without the program's name. The line passed in must hold at
  // least one word, since erasing from an empty vector is undefined.
  words.erase(words.begin());  // "sniper"
  return runInProcess(words);
}

TEST(CommandWording, EveryHelpBeginsWithItsUsageAndEndsWithExamples) {
  const char* const helps[] = {"sniper --help",          "sniper console --help",    "sniper play --help",
                               "sniper campaign --help", "sniper profile --help",    "sniper profile list --help",
                               "sniper profile get --help", "sniper profile set --help", "sniper profile reset --help",
                               "sniper analytics --help"};
  for (const std::string help : helps) {
    SCOPED_TRACE(help);
    const apptest::Outcome o = helpOf(help);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    // Cuts the last seven characters, " --help": "sniper play --help" has 18, which leaves the 11
    // of "sniper play".
    const std::string command = help.substr(0, help.size() - std::string(" --help").size());
    const std::string usage = "usage: " + (command == "sniper" ? std::string("sniper [COMMAND]") : command);
    // rfind from position 0 can match only at the very start, so this is a test for a prefix that
    // does not search the rest of the text.
    EXPECT_EQ(o.out.rfind(usage, 0), 0u) << o.out;
    EXPECT_NE(o.out.find("\nExamples:\n  "), std::string::npos) << o.out;
    // These are other wordings for the same things. "Examples:" does not trip the check for
    // "Example:", because an "s" stands before its colon.
    for (const char* other : {"Usage:", "Example:", "Try ", "try sniper"})
      EXPECT_EQ(o.out.find(other), std::string::npos) << other;
  }
}

TEST(CommandWording, AMistakeNamesItsCommandItsCauseOnceAndTheHelpThatListsIt) {
  struct Case {
    std::vector<std::string> args;
    const char* command;
    const char* help;
    const char* listed;  // what the named help must list
    const char* says = "";  // part of the cause
  };
  // The help expected depends on the option, not just on the command. The game's options, such as
  // --width, are listed by "sniper --help", so "play --widht" points there; those of the
  // auto-player are listed by "sniper play --help", so "play --mission" points to that one.
  const Case cases[] = {
      {{"--widht", "5"}, "sniper", "sniper --help", "--width W"},
      {{"play", "--widht", "5"}, "sniper play", "sniper --help", "--width W"},
      {{"--width"}, "sniper", "sniper --help", "--width W"},
      {{"--width", "abc"}, "sniper", "sniper --help", "--width W"},
      {{"--gl", "vulkan"}, "sniper", "sniper --help", "--gl core|es"},
      {{"--version", "now"}, "sniper", "sniper --help", "--version"},
      {{"bogus"}, "sniper", "sniper --help", "sniper console"},
      {{"play", "--mission", "3"}, "sniper play", "sniper play --help", "--autoplay", "--mission is the auto-player's: add --autoplay"},
      {{"play", "--mission=3"}, "sniper play", "sniper play --help", "--autoplay", "add --autoplay"},
      {{"play", "--region", "city", "--level", "2"}, "sniper play", "sniper play --help", "--autoplay", "add --autoplay"},
      {{"play", "--autoplay"}, "sniper play", "sniper play --help", "--mission N"},
      {{"play", "--autoplay", "--mission", "99"}, "sniper play", "sniper play --help", "--mission N"},
      {{"play", "--autoplay", "--level", "2"}, "sniper play", "sniper play --help", "--region REGION"},
      {{"play", "--autoplay", "--bogus"}, "sniper play", "sniper play --help", "--mission N"},
      {{"console", "--bogus"}, "sniper console", "sniper console --help", "--script FILE"},
      {{"console", "--script"}, "sniper console", "sniper console --help", "--script FILE"},
      {{"campaign"}, "sniper campaign", "sniper campaign --help", "--autoplay"},
      {{"campaign", "--autoplay", "--seed", "x"}, "sniper campaign", "sniper campaign --help", "--seed N"},
      {{"profile"}, "sniper profile", "sniper profile --help", "list"},
      {{"profile", "frob"}, "sniper profile", "sniper profile --help", "list"},
      {{"profile", "--bogus"}, "sniper profile", "sniper profile --help", "--profile PATH"},
      {{"profile", "get"}, "sniper profile get", "sniper profile get --help", "get KEY"},
      {{"profile", "list", "--kind", "int"}, "sniper profile list", "sniper profile list --help", "list"},
      {{"analytics", "--bogus"}, "sniper analytics", "sniper analytics --help", "--file PATH"},
      {{"analytics", "--file", "a", "--profile", "b"}, "sniper analytics", "sniper analytics --help", "--file PATH"},
  };
  // The groups are the command up to the first colon, the cause, and the help in quotes. For
  // "console --bogus" they are: sniper console, then unknown option "--bogus", then sniper console
  // --help. A dot does not match a line break and regex_match needs the whole text, so a message
  // of two lines fails.
  const std::regex line(R"re(([^:]+): (.+); try "([^"]+)"\n)re");
  for (const Case& c : cases) {
    std::string shown = "sniper";
    for (const auto& a : c.args) shown += " " + a;
    SCOPED_TRACE(shown);
    const apptest::Outcome o = runInProcess(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    std::smatch m;
    // An ASSERT, because the groups read below exist only after a match. The groups point into
    // o.err, so o has to outlive m.
    ASSERT_TRUE(std::regex_match(o.err, m, line)) << o.err;
    EXPECT_EQ(m[1].str(), c.command);
    EXPECT_EQ(m[3].str(), c.help);
    // The cause is said once: no repeated phrase, no second hint.
    const std::string cause = m[2].str();
    // The cause group is greedy and runs up to the last hint, so an earlier "; try ..." would end
    // up inside it and be found here. A cause with a word such as "entry" would trip this too.
    EXPECT_EQ(cause.find("try"), std::string::npos) << cause;
    EXPECT_EQ(cause.find(c.command + std::string(":")), std::string::npos) << cause;
    EXPECT_NE(cause.find(c.says), std::string::npos) << cause;
    // The help that the message names is really run, so a hint at a help that does not exist, or
    // that leaves out the option in question, fails here.
    const apptest::Outcome help = helpOf(c.help);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(c.listed), std::string::npos) << c.help << " does not list " << c.listed;
  }
}

}  // namespace
