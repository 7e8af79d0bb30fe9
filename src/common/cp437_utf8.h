#pragma once
// Stored code page 437 text as UTF-8, for whatever leaves the program as
// text files (exports) rather than through the terminal.
#include <cstdint>
#include <string>
#include <string_view>

namespace brax {

// Appends the UTF-8 of `c`, a character of the basic plane.
void append_utf8(std::string& out, char32_t c);

// Appends every byte of `bytes` as the UTF-8 of its code page 437
// character: bytes 1-31 and 127 become their symbols (as the screens show
// them), never control characters; a zero byte becomes U+0000.
void append_cp437_as_utf8(std::string& out, std::string_view bytes);

}  // namespace brax
