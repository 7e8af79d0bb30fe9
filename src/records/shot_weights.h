#pragma once
// The shot weights the shotshell cost calculator offers: the caption its
// list shows, the label it prints and the weight it computes with.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brax {

struct ShotWeight {
  std::string_view caption;  // as the list shows it
  std::string_view label;    // the program-wide shot weight label it sets
  double ounces;             // the program-wide shot weight it sets
};

// The blanks are the calculator's alignment: " 7/8  oz" has its first blank.
inline constexpr std::array<ShotWeight, 6> kShotWeights{{
    {"7/8   oz", " 7/8  oz", 0.875},  // 1
    {" 1    oz", "  1   oz", 1.0},    // 2
    {"1 1/8 oz", "1 1/8 oz", 1.125},  // 3
    {"1 1/4 oz", "1 1/4 oz", 1.25},   // 4
    {"1 3/8 oz", "1 3/8 oz", 1.375},  // 5
    {"1 1/2 oz", "1 1/2 oz", 1.5},    // 6
}};

// Checked when the program is built: captions and labels are all eight
// characters wide, so the list and the calculator's columns line up, and
// the weights rise with the rows.
constexpr bool shot_weights_fit(const std::array<ShotWeight, kShotWeights.size()>& weights) {
  double last = 0.0;
  for (const ShotWeight& w : weights) {
    if (w.caption.size() != 8 || w.label.size() != 8) return false;
    if (!(w.ounces > last)) return false;
    last = w.ounces;
  }
  return true;
}
static_assert(shot_weights_fit(kShotWeights));

// The list box items: the captions in table order.
std::vector<std::string> shot_weight_list_items();

}  // namespace brax
