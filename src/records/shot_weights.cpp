/*
 * Gives the calculator's list box its captions, one per table row, blanks kept.
 */
#include "records/shot_weights.h"

namespace brax {

std::vector<std::string> shot_weight_list_items() {
  std::vector<std::string> items;
  items.reserve(kShotWeights.size());
  for (const ShotWeight& w : kShotWeights) items.emplace_back(w.caption);
  return items;
}

}  // namespace brax
