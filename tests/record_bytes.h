#pragma once
// Expected record bytes, shared by the screen and end-to-end tests.
#include <cstdint>
#include <string>

namespace brax::testing {

inline std::string padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// An amount as stored: eight bytes, low byte first.
inline std::string money_bytes(std::int64_t v) {
  std::string b;
  for (int i = 0; i < 8; ++i) b += static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
  return b;
}

// A count as stored: four bytes, low byte first.
inline std::string count_bytes(std::int32_t v) {
  std::string b;
  for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace brax::testing
