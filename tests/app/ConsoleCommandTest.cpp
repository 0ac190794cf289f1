/*
 * Checks the two parts of the console language that need no running game: splitting a line into a
 * command with its words, and comparing two values for expect. Lines go through
 * ConsoleCommand::parse, which reports bad quoting as an error kept in the returned command.
 * Comparison first turns the operator's text into a value, then applies it to two texts, as
 * numbers where both read as numbers and otherwise as texts.
 */
#include "app/console/ConsoleCommand.h"

#include <gtest/gtest.h>

#include "app/console/Comparison.h"

namespace {

using app::Comparison;
using app::ConsoleCommand;

std::vector<std::string> words(const ConsoleCommand& c) {
  std::vector<std::string> out;
  for (const auto& t : c.tokens()) out.push_back(t.text);
  return out;
}

// A null source means that the case does not check the command's source text.
struct SplitCase {
  const char* line;
  std::vector<std::string> words;
  const char* source;
};

TEST(ConsoleGrammar, SplitsWordsQuotesAndComments) {
  // The source drops outer blanks and the comment but keeps inner spacing, as "frames   10" shows.
  // An unquoted # starts a comment even inside a word, so a#b gives a.
  const SplitCase cases[] = {
      {"frames 10", {"frames", "10"}, "frames 10"},
      {"  \tframes   10  \r", {"frames", "10"}, "frames   10"},
      {"text /Canvas/Title # the title", {"text", "/Canvas/Title"}, "text /Canvas/Title"},
      {"press \"/Canvas/Deep Button\"", {"press", "/Canvas/Deep Button"}, "press \"/Canvas/Deep Button\""},
      {"expect text /T == \"a # not a comment\"", {"expect", "text", "/T", "==", "a # not a comment"}, nullptr},
      {"echo \"say \\\"hi\\\"\" \"back\\\\slash\"", {"echo", "say \"hi\"", "back\\slash"}, nullptr},
      {"echo \"two\\nlines\"", {"echo", "two\nlines"}, nullptr},
      {"echo \"\"", {"echo", ""}, nullptr},
      {"echo a#b", {"echo", "a"}, "echo a"},
      {"echo \"x\"# right after", {"echo", "x"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ConsoleCommand cmd = ConsoleCommand::parse(c.line, 7);
    ASSERT_TRUE(cmd.ok()) << cmd.error();
    EXPECT_EQ(words(cmd), c.words);
    EXPECT_EQ(cmd.lineNumber(), 7);
    if (c.source) {
      EXPECT_EQ(cmd.source(), c.source);
    }
  }
}

TEST(ConsoleGrammar, BlankAndCommentLinesAreEmpty) {
  // A lone carriage return counts as blank, so scripts with Windows line ends work.
  for (const char* line : {"", "   ", "\t", "# just a comment", "   # indented comment", "\r"}) {
    SCOPED_TRACE(line);
    const ConsoleCommand cmd = ConsoleCommand::parse(line);
    EXPECT_TRUE(cmd.empty());
    EXPECT_TRUE(cmd.ok());
    EXPECT_EQ(cmd.name(), "");
    EXPECT_EQ(cmd.argCount(), 0u);
  }
}

TEST(ConsoleGrammar, BadQuotingIsAnErrorNotAnEmptyLine) {
  for (const char* line : {"echo \"never closed", "echo ab\"cd\"", "echo \"ab\"cd", "\""}) {
    SCOPED_TRACE(line);
    const ConsoleCommand cmd = ConsoleCommand::parse(line, 3);
    EXPECT_FALSE(cmd.ok());
    EXPECT_FALSE(cmd.empty());
    EXPECT_FALSE(cmd.error().empty());
    // A line that fails to parse gives no words at all, so half a command cannot be run by
    // mistake.
    EXPECT_TRUE(cmd.tokens().empty());
    EXPECT_EQ(cmd.lineNumber(), 3);
  }
}

TEST(ConsoleGrammar, QuotedOperatorsAreValuesAndQuotingRoundTrips) {
  const ConsoleCommand cmd = ConsoleCommand::parse("expect text /A == \"==\"");
  ASSERT_EQ(cmd.argCount(), 4u);
  // is() matches a bare word only, which lets expect tell its operator from a quoted value with
  // the same characters.
  EXPECT_TRUE(cmd.arg(2).is("=="));
  EXPECT_FALSE(cmd.arg(3).is("=="));
  EXPECT_TRUE(cmd.arg(3).quoted);

  // Each word would break if written bare, apart from the first. The empty one would vanish and
  // leave no argument.
  for (const std::string word : {"plain", "", "two words", "say \"hi\"", "a#b", "back\\slash", "line\nbreak"}) {
    SCOPED_TRACE(word);
    const ConsoleCommand back = ConsoleCommand::parse("echo " + ConsoleCommand::quoteIfNeeded(word));
    ASSERT_TRUE(back.ok()) << back.error();
    ASSERT_EQ(back.argCount(), 1u);
    EXPECT_EQ(back.arg(0).text, word);
  }
}

struct CompareCase {
  const char* actual;
  const char* op;
  const char* expected;
  bool holds;
};

TEST(ConsoleExpectComparison, NumbersCompareAsNumbersAndTextsAsTexts) {
  // Rounding is forgiven within narrow limits: 0.1 and 0.100000001 are equal, 0.1 and 0.1001 are
  // not. An empty text is not zero, and NaN equals itself because it is compared as text.
  const CompareCase cases[] = {
      {"3", "==", "3.0", true},           // numbers, not texts
      {"0.1", "==", "0.100000001", true},  // float rounding is equal
      {"0.1", "==", "0.1001", false},
      {"10", ">", "9", true},             // numeric, where text order says otherwise
      {"10", "<", "9", false},
      {"-2", "<=", "-2", true},
      {"5", "!=", "5", false},
      {"5", ">=", "6", false},
      {"abc", "==", "abc", true},
      {"abc", "!=", "abd", true},
      {"abc", "<", "abd", true},
      {"true", "==", "1", false},         // a flag is a text
      {"", "==", "", true},
      {"", "==", "0", false},
      {"NaN", "==", "NaN", true},         // compared as texts
      {"Main Menu", ">", "Main", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.actual) + " " + c.op + " " + c.expected);
    const auto op = Comparison::parseOp(c.op);
    ASSERT_TRUE(op);
    EXPECT_EQ(Comparison::holds(c.actual, *op, c.expected), c.holds);
    // Turning the operator back into text must give what was parsed, as failure messages print it.
    EXPECT_STREQ(Comparison::opText(*op), c.op);
  }
  for (const char* notOp : {"=", "===", "<>", "=>", ""}) EXPECT_FALSE(Comparison::parseOp(notOp)) << notOp;
}

}  // namespace
