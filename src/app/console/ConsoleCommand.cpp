/*
 * Splits a line into words in one pass from left to right, and writes a word back in the same
 * grammar. parse ends either with an error and no words, or with no error and the words found,
 * perhaps none; source_ is kept for messages in both cases. fromTokens takes words already split,
 * so their quoted flags survive. quoteIfNeeded undoes what readQuoted does, and the two must
 * change together.
 */
#include "app/console/ConsoleCommand.h"

namespace app {

namespace {

// getline cuts only at '\n', so a script with CRLF line ends would otherwise carry '\r' in its
// last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a quoted word starting after its opening quote; returns the index
// after the closing quote, or npos when the quote never closes.
size_t readQuoted(std::string_view line, size_t i, std::string& out, std::string& error) {
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') return i + 1;
    // A backslash that ends the line escapes nothing; it is kept as a character and the quote is
    // then reported as unclosed.
    if (c == '\\' && i + 1 < line.size()) {
      const char next = line[i + 1];
      if (next == '"' || next == '\\') {
        out += next;
      } else if (next == 'n') {
        out += '\n';
      } else {
        // An unknown escape keeps its backslash, so \t stays two characters.
        out += c;
        out += next;
      }
      i += 2;
      continue;
    }
    out += c;
    ++i;
  }
  error = "the double quote is never closed";
  return std::string_view::npos;
}

}  // namespace

ConsoleCommand ConsoleCommand::parse(std::string_view line, int lineNumber) {
  ConsoleCommand cmd;
  cmd.lineNumber_ = lineNumber;
  size_t i = 0;
  size_t end = line.size();  // where the comment starts
  while (i < line.size()) {
    const char c = line[i];
    if (isBlank(c)) {
      ++i;
      continue;
    }
    if (c == '#') {
      end = i;
      break;
    }
    ConsoleToken token;
    if (c == '"') {
      token.quoted = true;
      i = readQuoted(line, i + 1, token.text, cmd.error_);
      if (i == std::string_view::npos) {
        cmd.tokens_.clear();
        // The whole line is kept, since with an open quote no '#' can be told to start a comment.
        cmd.source_ = std::string(trimmed(line));
        return cmd;
      }
      // "a"b is refused, while "a"#note is the word a followed by a comment.
      if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        cmd.error_ = "a closing double quote must be followed by a space";
        cmd.tokens_.clear();
        cmd.source_ = std::string(trimmed(line));
        return cmd;
      }
    } else {
      while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          cmd.error_ = "a double quote in the middle of a word; quote the whole word";
          cmd.tokens_.clear();
          cmd.source_ = std::string(trimmed(line));
          return cmd;
        }
        token.text += line[i++];
      }
    }
    // A quoted word is added even when its text is empty, so "" counts as an argument.
    cmd.tokens_.push_back(std::move(token));
  }
  cmd.source_ = std::string(trimmed(line.substr(0, end)));
  return cmd;
}

ConsoleCommand ConsoleCommand::fromTokens(std::vector<ConsoleToken> tokens, std::string source, int lineNumber) {
  ConsoleCommand cmd;
  cmd.tokens_ = std::move(tokens);
  cmd.source_ = std::move(source);
  cmd.lineNumber_ = lineNumber;
  return cmd;
}

const std::string& ConsoleCommand::name() const {
  // Static, so that the returned reference stays valid when there is no word to refer to.
  static const std::string none;
  return tokens_.empty() ? none : tokens_.front().text;
}

std::string ConsoleCommand::joinArgs(size_t from) const {
  std::string out;
  for (size_t i = from; i < argCount(); ++i) {
    if (i > from) out += ' ';
    out += arg(i).text;
  }
  return out;
}

std::string ConsoleCommand::quoteIfNeeded(std::string_view word) {
  // An empty word needs quotes, or parse would find no word there at all.
  bool plain = !word.empty();
  for (char c : word)
    if (isBlank(c) || c == '"' || c == '#' || c == '\\' || c == '\n') plain = false;
  if (plain) return std::string(word);
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace app
