// Every key the game keeps in the profile, with the one kind it is used as.
// The command line uses it to write a key with the right kind and to list
// what exists; game code reads and writes the store directly. Depends on the
// profile store's value kinds only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ProfileStore.h"

namespace game {

class ProfileKeys {
 public:
  // The kind of a known key (case-sensitive); nullopt for any other text.
  static std::optional<platform::ValueKind> kindOf(std::string_view key);
  // All known keys, numbered families spelled out, sorted.
  static std::vector<std::string> allKeys();
};

}  // namespace game
