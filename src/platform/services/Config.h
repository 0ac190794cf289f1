// The build configuration (scenes/config.json): advert identifiers, store
// pages, sibling apps, the internet-check address. Read once at start-up and
// then only looked up. Knows nothing of the game; keys are dotted paths into
// the JSON document ("apps.quorvath.store").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Config {
 public:
  Config() = default;

  // Throws LoadError naming the file when it cannot be read, is not JSON or
  // is not a JSON object.
  static Config read(const std::string& path);
  // Throws LoadError when the document is not a JSON object.
  static Config of(nlohmann::json document);

  // The text at the dotted key; "" when absent or not a text.
  std::string text(std::string_view dottedKey) const;
  // The texts of the array at the dotted key; entries that are not texts are
  // left out; empty when absent or not an array.
  std::vector<std::string> list(std::string_view dottedKey) const;
  bool has(std::string_view dottedKey) const { return find(dottedKey) != nullptr; }

  const nlohmann::json& document() const { return document_; }

 private:
  explicit Config(nlohmann::json document) : document_(std::move(document)) {}
  const nlohmann::json* find(std::string_view dottedKey) const;

  nlohmann::json document_ = nlohmann::json::object();
};

}  // namespace platform
