#include "common/nearest_cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brax {

namespace {

// Sorted by code point.
constexpr std::array<std::pair<char32_t, std::string_view>, 31> kNearest{{
    {0x00A0, " "},     // no-break space
    {0x00A9, "(C)"},   // copyright sign
    {0x00AE, "(R)"},   // registered sign
    {0x00D7, "x"},     // multiplication sign
    {0x02BC, "'"},     // modifier apostrophe
    {0x02C6, "^"},     // modifier circumflex
    {0x02DC, "~"},     // small tilde
    {0x2010, "-"},     // hyphen
    {0x2011, "-"},     // non-breaking hyphen
    {0x2012, "-"},     // figure dash
    {0x2013, "-"},     // en dash
    {0x2014, "-"},     // em dash
    {0x2015, "-"},     // horizontal bar
    {0x2018, "'"},     // left single quotation mark
    {0x2019, "'"},     // right single quotation mark
    {0x201A, "'"},     // single low-9 quotation mark
    {0x201B, "'"},     // single high-reversed-9 quotation mark
    {0x201C, "\""},    // left double quotation mark
    {0x201D, "\""},    // right double quotation mark
    {0x201E, "\""},    // double low-9 quotation mark
    {0x201F, "\""},    // double high-reversed-9 quotation mark
    {0x2026, "..."},   // horizontal ellipsis
    {0x202F, " "},     // narrow no-break space
    {0x2032, "'"},     // prime (feet, minutes)
    {0x2033, "\""},    // double prime (inches, seconds)
    {0x2039, "<"},     // single left-pointing angle quotation mark
    {0x203A, ">"},     // single right-pointing angle quotation mark
    {0x2044, "/"},     // fraction slash
    {0x20AC, "EUR"},   // euro sign
    {0x2122, "TM"},    // trade mark sign
    {0x2212, "-"},     // minus sign
}};

}  // namespace

std::string_view nearest_cp437_form(char32_t ch) {
  const auto it = std::lower_bound(kNearest.begin(), kNearest.end(), ch,
                                   [](const auto& entry, char32_t c) { return entry.first < c; });
  if (it == kNearest.end() || it->first != ch) return {};
  return it->second;
}

Utf8Char decode_utf8(std::string_view text) {
  if (text.empty()) return {};
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length = 0;
  char32_t ch = 0, least = 0;
  if ((b0 & 0xE0) == 0xC0) length = 2, ch = b0 & 0x1F, least = 0x80;
  else if ((b0 & 0xF0) == 0xE0) length = 3, ch = b0 & 0x0F, least = 0x800;
  else if ((b0 & 0xF8) == 0xF0) length = 4, ch = b0 & 0x07, least = 0x10000;
  else return {};
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return {};
    ch = (ch << 6) | (b & 0x3F);
  }
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {};
  return {ch, length};
}

}  // namespace brax
