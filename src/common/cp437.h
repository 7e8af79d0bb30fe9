#pragma once
// Code page 437: the byte each stored character is, and the glyph it shows.
#include <cstdint>
#include <optional>
#include <string_view>

namespace brax {

char32_t cp437_to_unicode(std::uint8_t byte);
// The byte for a typed character, or nothing when code page 437 lacks it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

// Box-drawing bytes used by the toolbox.
namespace glyph {
constexpr std::uint8_t kH1 = 196, kV1 = 179, kTL1 = 218, kTR1 = 191, kBL1 = 192, kBR1 = 217;
constexpr std::uint8_t kH2 = 205, kV2 = 186, kTL2 = 201, kTR2 = 187, kBL2 = 200, kBR2 = 188;
constexpr std::uint8_t kTeeLeft1 = 195, kTeeRight1 = 180;  // single line meeting a single border
constexpr std::uint8_t kTeeLeft21 = 199, kTeeRight21 = 182;  // single line meeting a double border
constexpr std::uint8_t kCheck = 251, kUp = 30, kDown = 31, kBlock = 219, kShade = 177;
constexpr std::uint8_t kLeft = 17, kRight = 16;  // more text beyond a field's edge
}  // namespace glyph

}  // namespace brax
