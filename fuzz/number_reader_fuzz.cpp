// Random text through the number reader, money conversion and amount
// writers: every input must give a defined, self-consistent answer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/money.h"
#include "common/numbers.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

const brax::AmountFormat kFormats[] = {brax::AmountFormat::k8_2, brax::AmountFormat::k9_2,
                                       brax::AmountFormat::k10_2, brax::AmountFormat::k8_3};

void check_amount(brax::AmountFormat format, const std::string& text) {
  const std::size_t width = static_cast<std::size_t>(brax::amount_width(format));
  if (text.size() == width) {
    check(text.find('$') != std::string::npos && text[0] != '%');
  } else {
    check(text.size() > width && text[0] == '%');
  }
  check(text.find('.') == text.size() - 1 - static_cast<std::size_t>(brax::amount_decimals(format)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const brax::LeadingNumber scanned = brax::scan_leading_number(text);
  check(scanned.length <= text.size());
  const double value = brax::leading_number(text);
  check(std::isfinite(value));
  if (!scanned.found()) check(value == 0.0);

  const brax::Money money = brax::money_from_text(text);
  // Same sign as the number (money may round a tiny value to zero).
  check(!(value > 0 && money.ten_thousandths < 0));
  check(!(value < 0 && money.ten_thousandths > 0));

  const double rounded = brax::round_half_even(value);
  check(rounded == std::floor(rounded) && std::fabs(rounded - value) <= 0.5);
  (void)brax::whole_number(text);

  for (const auto format : kFormats) {
    check_amount(format, brax::format_amount(format, money));
    check_amount(format, brax::format_amount(format, value));
  }
  return 0;
}
