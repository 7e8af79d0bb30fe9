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

  const brax::TypedNumber typed = brax::read_typed_number(text, brax::NumberKind::kAmount);
  const auto value = brax::typed_value(text, brax::NumberKind::kAmount);
  const auto money = brax::money_from_text(text);
  // A refused text has no value and no amount; an empty one is 0.
  if (typed.reading == brax::TypedNumber::Reading::kRefused) check(!value && !money);
  if (typed.reading == brax::TypedNumber::Reading::kEmpty) check(value == 0.0 && money == brax::Money{});
  // The digits read are digits only, separators taken out.
  for (const char c : typed.whole_digits + typed.fraction_digits) check(c >= '0' && c <= '9');
  if (money) {
    check(value && std::isfinite(*value));
    // Same sign as the number (money may round a tiny value to zero).
    check(!(*value > 0 && money->ten_thousandths < 0));
    check(!(*value < 0 && money->ten_thousandths > 0));
    // Shown as an edit field shows it, the amount reads back the same.
    check(brax::money_from_text(brax::money_as_text(*money)) == money);
  }
  // A count never takes a "$"; a number a count reads, an amount reads too.
  const auto count = brax::typed_whole_number(text, brax::NumberKind::kCount);
  if (count) check(brax::typed_whole_number(text, brax::NumberKind::kAmount) == count);
  if (value) {
    const double rounded = brax::round_half_even(*value);
    check(rounded == std::floor(rounded) && std::fabs(rounded - *value) <= 0.5);
  }

  for (const auto format : kFormats) {
    if (money) check_amount(format, brax::format_amount(format, *money));
    if (value) check_amount(format, brax::format_amount(format, *value));
  }
  return 0;
}
