/*
 * Turns stored fields and typed values into export text: fixed text fields cut at their zero byte
 * and converted from code page 437 to UTF-8, amounts as decimals, column titles as JSON keys,
 * typed dates as ISO dates, and range-notes file names back to their keys. Each function stands
 * alone and keeps no state, so they can be called in any order; iso_date gives an empty string for
 * input it does not accept.
 */
#include "export/export_text.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/cp437_utf8.h"

namespace brax {

// The field is cut at its zero byte before trailing blanks are dropped, so blanks just ahead of a
// zero byte go too; clearing `out` first lets a caller reuse one buffer across many fields.
void field_as_utf8(std::span<const std::uint8_t> field, std::string& out) {
  out.clear();
  append_cp437_as_utf8(out, strip_trailing_blanks(text_before_zero(fixed_text_raw(field))));
}

std::string field_as_utf8(std::span<const std::uint8_t> field) {
  std::string out;
  field_as_utf8(field, out);
  return out;
}

std::string amount_as_decimal(Money amount) {
  std::string text = money_as_text(amount);
  // Only a single leading blank is removed; the rest is exactly as money_as_text gives it.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string json_key(std::string_view title) {
  std::string key;
  bool gap = false;
  for (const char ch : title) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      // A gap turns into an underscore only when a letter or digit follows and the key already has
      // something in it, so punctuation at either end vanishes: " -Lot No.- " gives "lot_no".
      if (gap && !key.empty()) key += '_';
      key += static_cast<char>(std::tolower(c));
      gap = false;
    } else {
      gap = true;
    }
  }
  return key;
}

std::string column_title(std::string_view field_name) {
  std::string title(field_name);
  // Only the first byte changes, so "serial number" becomes "Serial number", and a name that
  // starts with a digit stays as it is.
  if (!title.empty()) title.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(title.front())));
  return title;
}

}  // namespace brax

namespace brax {

namespace {

// The digits of `s` as a number, when it is 1 to `most` digits and nothing else.
std::optional<int> digits(std::string_view s, std::size_t least, std::size_t most) {
  if (s.size() < least || s.size() > most) return std::nullopt;
  int n = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    // Callers allow at most four digits, so n stays below 10000.
    n = n * 10 + (c - '0');
  }
  return n;
}

std::vector<std::string_view> split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = s.find(by, from);
    // Empty pieces are kept, so "1//2020" gives three parts; the empty middle one is then refused
    // by digits as too short.
    parts.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12, and iso_date checks this before the call; 2000 is a leap year but 1900
  // is not.
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string iso_date(std::string_view typed) {
  std::optional<int> year, month, day;
  if (const auto parts = split(typed, '/'); parts.size() == 3) {
    month = digits(parts[0], 1, 2);
    day = digits(parts[1], 1, 2);
    if (parts[2].size() == 2) {
      // "7/4/29" gives 2029-07-04 and "7/4/30" gives 1930-07-04.
      if (const auto yy = digits(parts[2], 2, 2)) year = *yy < 30 ? 2000 + *yy : 1900 + *yy;
    } else {
      year = digits(parts[2], 4, 4);
    }
  } else if (const auto iso = split(typed, '-'); iso.size() == 3) {
    year = digits(iso[0], 4, 4);
    month = digits(iso[1], 1, 2);
    day = digits(iso[2], 1, 2);
  }
  // The month range is checked before days_in uses the month as an index; "2/29/1900" is refused
  // because 1900 is not a leap year.
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > days_in(*year, *month))
    return {};
  char text[40];  // room for any int, which is what the compiler sees
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", *year, *month, *day);
  return text;
}

std::string range_note_key(std::string_view file_name) {
  // Drops the last four characters, the ".RNG".
  const std::string_view name = file_name.substr(0, file_name.size() - 4);
  std::string key;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Only upper-case hex digits are decoded, so "%2f", or a "%" without two digits after it,
    // stays as written; "AB%2FC.RNG" gives the key "AB/C".
    if (name[i] == '%' && i + 2 < name.size() && hex_digit(name[i + 1]) >= 0 && hex_digit(name[i + 2]) >= 0) {
      key += static_cast<char>(hex_digit(name[i + 1]) * 16 + hex_digit(name[i + 2]));
      i += 2;
    } else {
      key += name[i];
    }
  }
  // A key is stored text: it ends at a zero byte, as on the screens.
  std::string text;
  // A "%00" in the name therefore ends the key at that point.
  append_cp437_as_utf8(text, text_before_zero(key));
  return text;
}

}  // namespace brax
