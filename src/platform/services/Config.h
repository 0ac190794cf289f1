// The build configuration (scenes/config.json): advert identifiers, store
// pages, sibling apps, the internet-check address. Read once at start-up and
// then only looked up. Knows nothing of the game; keys are dotted paths into
// the JSON document ("apps.quorvath.store").
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Config {
 public:
  Config() = default;

  // The largest configuration file read.
  static constexpr size_t kMaxBytes = 1 << 20;

  // Throws LoadError naming the file when it cannot be read, is not a plain
  // file of at most kMaxBytes, is not JSON or is not a JSON object.
  static Config read(const std::string& path);
  // Throws LoadError when the document is not a JSON object.
  static Config of(nlohmann::json document);

  // The text at the dotted key; "" when absent or not a text.
  std::string text(std::string_view dottedKey) const;
  // The texts of the array at the dotted key; entries that are not texts are
  // left out; empty when absent or not an array.
  std::vector<std::string> list(std::string_view dottedKey) const;
  bool has(std::string_view dottedKey) const { return find(dottedKey) != nullptr; }

  const nlohmann::json& document() const;

 private:
  explicit Config(nlohmann::json document);
  const nlohmann::json* find(std::string_view dottedKey) const;

  // Shared by copies (the document never changes); null in a default Config,
  // which reads as an empty object. Held by pointer so this header needs no
  // JSON library.
  std::shared_ptr<const nlohmann::json> document_;
};

}  // namespace platform
