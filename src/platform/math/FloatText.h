// Floats as text and as bits, the same with every C++ library the game is
// built with: the shortest text that reads back to the same float, a whole
// text read as a float, and a float's bits. Emscripten's library lacks the
// float forms of std::to_chars and std::from_chars and std::bit_cast, so
// there they are done with the C library. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FloatText {
 public:
  // "0.1", "1e+30", "nan", "-inf": the shortest text that reads back bit for bit.
  static std::string shortest(float v);
  // The whole text as a float ("nan" and "inf" included); nothing when any
  // of it is not part of the number, or it is empty.
  static std::optional<float> parse(std::string_view text);
  static uint32_t bits(float v);

  // The C library's forms of shortest and parse, which a library without the
  // float forms of to_chars and from_chars uses; here so both are tested.
  static std::string shortestByPrintf(float v);
  static std::optional<float> parseByStrtof(std::string_view text);
};

}  // namespace platform
