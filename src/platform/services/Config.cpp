/*
 * Loads the build's settings from JSON and answers lookups by dotted path. Both read and of insist
 * on a top-level object before they construct a Config. Every lookup then goes through find, which
 * descends one key part at a time. A missing key or a value of the wrong type gives an empty
 * answer, so problems with the document as a whole surface as LoadError at loading, not later.
 */
#include "platform/services/Config.h"

#include <nlohmann/json.hpp>

#include "platform/reflect/LoadContext.h"
#include "platform/services/Services.h"
#include "platform/store/PlainFile.h"

namespace platform {

Config Config::read(const std::string& path) {
  // Build data, but a folder or a pipe in its place must not hang or abort the start.
  const PlainFile::Result file = PlainFile::read(path, kMaxBytes);
  if (file.status == PlainFile::Status::Missing || file.status == PlainFile::Status::Unreadable)
    throw LoadError("config file " + path + ": cannot be opened (" + file.why + ")");
  if (file.status != PlainFile::Status::Read) throw LoadError("config file " + path + ": " + file.why);
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(file.text);
  } catch (const nlohmann::json::exception& e) {
    // A number out of range (1e400) is not a parse error to the library, but it is to us.
    throw LoadError("config file " + path + ": not valid JSON (" + e.what() + ")");
  }
  // An array or a bare number is valid JSON and parses without complaint, so it has to be refused
  // separately.
  if (!document.is_object()) throw LoadError("config file " + path + ": the top level must be a JSON object");
  return Config(std::move(document));
}

Config::Config(nlohmann::json document) : document_(std::make_shared<const nlohmann::json>(std::move(document))) {}

// The empty object is static because a reference is returned and must stay valid after the call.
const nlohmann::json& Config::document() const {
  static const nlohmann::json empty = nlohmann::json::object();
  return document_ ? *document_ : empty;
}

Config Config::of(nlohmann::json document) {
  if (!document.is_object()) throw LoadError("config: the top level must be a JSON object");
  return Config(std::move(document));
}

const nlohmann::json* Config::find(std::string_view dottedKey) const {
  if (dottedKey.empty()) return nullptr;
  const nlohmann::json* node = &document();
  std::string_view rest = dottedKey;
  while (true) {
    // For "ads.banner" the first pass finds the dot at 3, looks up "ads" and drops four
    // characters, leaving "banner". The second finds no dot, so substr takes the whole rest and
    // that node is the answer. A key that itself contains a dot cannot be reached.
    const size_t dot = rest.find('.');
    const std::string part(rest.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    rest.remove_prefix(dot + 1);
  }
}

std::string Config::text(std::string_view dottedKey) const {
  const nlohmann::json* node = find(dottedKey);
  if (node == nullptr || !node->is_string()) return "";
  return node->get<std::string>();
}

std::vector<std::string> Config::list(std::string_view dottedKey) const {
  std::vector<std::string> out;
  const nlohmann::json* node = find(dottedKey);
  if (node == nullptr || !node->is_array()) return out;
  for (const auto& entry : *node)
    if (entry.is_string()) out.push_back(entry.get<std::string>());
  return out;
}

// Every key absent.
template <>
Config& nullService<Config>() {
  static Config none;
  return none;
}

}  // namespace platform
