/*
 * Lets the user pick a shot weight from the fixed table and keeps its label and ounces in the app.
 */
#include "loads/choices/choose_shot_weight.h"

#include "records/shot_weights.h"

namespace brax {

void choose_shot_weight(App& app) {
  const int choice = app.ui.show_list_box(shot_weight_list_items());
  // Cancel, or any return outside 1 to the table size, leaves both values unchanged.
  if (choice < 1 || choice > static_cast<int>(kShotWeights.size())) return;
  const ShotWeight& weight = kShotWeights[static_cast<std::size_t>(choice - 1)];
  app.shot_weight_label = weight.label;
  app.shot_weight_ounces = weight.ounces;
}

}  // namespace brax
