// One console line taken apart into words. The grammar, kept stable because
// scripts depend on it:
//   - words are separated by spaces or tabs;
//   - a word in double quotes may hold spaces; inside quotes \" is a quote,
//     \\ a backslash and \n a line break;
//   - '#' outside quotes starts a comment that runs to the end of the line;
//   - a blank or comment-only line is empty and does nothing.
// Knows nothing of the engine or of what the commands mean.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ConsoleToken {
  std::string text;
  bool quoted = false;  // a quoted "==" is a value, not an operator

  bool is(std::string_view word) const { return !quoted && text == word; }
};

class ConsoleCommand {
 public:
  // Never throws; a line that cannot be taken apart has error() set.
  static ConsoleCommand parse(std::string_view line, int lineNumber = 0);
  // A command made of some of another one's words (the reading part of an
  // expect), keeping its line for messages.
  static ConsoleCommand fromTokens(std::vector<ConsoleToken> tokens, std::string source, int lineNumber);

  bool empty() const { return tokens_.empty() && error_.empty(); }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  int lineNumber() const { return lineNumber_; }
  // The line as written, without its comment and surrounding blanks.
  const std::string& source() const { return source_; }

  // The command word ("" for an empty line) and the words after it.
  const std::string& name() const;
  size_t argCount() const { return tokens_.empty() ? 0 : tokens_.size() - 1; }
  const ConsoleToken& arg(size_t i) const { return tokens_[i + 1]; }
  const std::vector<ConsoleToken>& tokens() const { return tokens_; }

  // The words from `from` on, joined by single spaces (echo).
  std::string joinArgs(size_t from = 0) const;
  // Writes a word back so that parse() reads it as the same word.
  static std::string quoteIfNeeded(std::string_view word);

 private:
  std::vector<ConsoleToken> tokens_;
  std::string source_;
  std::string error_;
  int lineNumber_ = 0;
};

}  // namespace app
