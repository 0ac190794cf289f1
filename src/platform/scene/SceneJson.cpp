#include "platform/scene/SceneJson.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/reflect/LoadContext.h"

namespace platform {
namespace {

using nlohmann::json;

// The name an object gives itself, for paths in messages.
std::string nameOf(const json& node) {
  if (node.is_object()) {
    const auto it = node.find("name");
    if (it != node.end() && it->is_string()) return it->get<std::string>();
  }
  return "?";
}

// How many copies an object's "repeat" asks for; 1 without one (a bad
// repeat is for the scene builder to refuse, with its own message).
std::size_t repeatCount(const json& node) {
  const auto repeat = node.find("repeat");
  if (repeat == node.end() || !repeat->is_object()) return 1;
  const auto count = repeat->find("count");
  if (count == repeat->end() || !count->is_number_integer() || count->get<long long>() < 1) return 1;
  return static_cast<std::size_t>(std::min<long long>(count->get<long long>(), 1LL << 40));
}

// Counts the objects of a document as the parser meets them, stopping at the
// limit, so a file of a million objects is refused before it is held.
class ObjectCounter : public nlohmann::json_sax<json> {
 public:
  explicit ObjectCounter(std::size_t limit) : limit_(limit) {}
  bool tooMany() const { return tooMany_; }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    tooMany_ = ++objects_ > limit_;
    return !tooMany_;
  }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Errors are for the real parse to report, with its message.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::size_t limit_;
  std::size_t objects_ = 0;
  bool tooMany_ = false;
};

}  // namespace

json SceneJson::readFile(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw LoadError(file + ": is a folder, not a scene file");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw LoadError(file + ": cannot open the file");
  if (size > kMaxFileBytes)
    throw LoadError(file + ": " + std::to_string(size) + " bytes, more than a scene file may hold (" +
                    std::to_string(kMaxFileBytes) + ")");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file);
}

json SceneJson::parse(const std::string& text, const std::string& source) {
  ObjectCounter counter(kMaxObjects);
  json::sax_parse(text, &counter);
  if (counter.tooMany())
    throw LoadError(source + ": more than " + std::to_string(kMaxObjects) + " JSON objects; a scene file holds fewer");
  json document;
  try {
    document = json::parse(text);
  } catch (const json::out_of_range& e) {
    // "number overflow parsing '1E400'" comes without a place: find the number.
    const std::string what = e.what();
    const std::size_t open = what.find('\''), close = what.rfind('\'');
    const std::string token = open != std::string::npos && close > open ? what.substr(open + 1, close - open - 1) : "";
    throw LoadError(source + ": bad JSON" + locate(text, token) + ": " + what);
  } catch (const json::exception& e) {
    throw LoadError(source + ": bad JSON: " + e.what());
  }
  checkShape(document, source);
  return document;
}

// Walks the document without recursion: a deep file must be refused, not
// overflow the stack on the way.
void SceneJson::checkShape(const json& document, const std::string& source) {
  struct Step {
    const json* node;
    int depth;
    std::string owner;     // path of the scene object the value belongs to
    bool isObject = false;  // an entry of an "objects" or "children" list
    std::size_t copies = 1;  // how often the repeats around it place the value
    std::string repeatAt;    // path of the innermost repeating object around it
  };
  std::vector<Step> todo{{&document, 0, "", false, 1, ""}};
  // Scene objects the repeats will make: a repeat inside a repeat multiplies.
  std::size_t objects = 0;
  while (!todo.empty()) {
    Step step = std::move(todo.back());
    todo.pop_back();
    const json& node = *step.node;
    if (step.depth > kMaxDepth)
      throw LoadError(source + ": " + (step.owner.empty() ? "/" : step.owner) + ": nested more than " +
                      std::to_string(kMaxDepth) + " levels deep");
    if (node.is_array()) {
      for (const json& value : node)
        if (value.is_structured()) todo.push_back({&value, step.depth + 1, step.owner, false, step.copies, step.repeatAt});
      continue;
    }
    if (!node.is_object()) continue;
    const std::string own = step.isObject ? step.owner + "/" + nameOf(node) : step.owner;
    std::size_t copies = step.copies;
    std::string repeatAt = step.repeatAt;
    if (step.isObject) {
      const std::size_t count = repeatCount(node);
      if (count > 1) repeatAt = own;
      copies = copies > kMaxObjects || count > kMaxObjects ? kMaxObjects + 1 : copies * count;
      objects += copies;
      if (objects > kMaxObjects)
        throw LoadError(source + ": " + repeatAt + ": repeat.count: the repeats make more than " +
                        std::to_string(kMaxObjects) + " objects in all (a repeat inside a repeat multiplies)");
    }
    for (const auto& [key, value] : node.items()) {
      if (!value.is_structured()) continue;
      if (key == "components" && value.is_array() && value.size() > kMaxComponents)
        throw LoadError(source + ": " + (own.empty() ? "/" : own) + ": components: more than " +
                        std::to_string(kMaxComponents) + " on one object");
      if ((key == "objects" || key == "children") && value.is_array()) {
        for (const json& child : value)
          if (child.is_structured()) todo.push_back({&child, step.depth + 2, own, true, copies, repeatAt});
      } else {
        todo.push_back({&value, step.depth + 1, own, false, copies, repeatAt});
      }
    }
  }
}

// " at line L, column C" of the first place the token stands, or "".
std::string SceneJson::locate(const std::string& text, const std::string& token) {
  if (token.empty()) return "";
  const std::size_t at = text.find(token);
  if (at == std::string::npos) return "";
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace platform
