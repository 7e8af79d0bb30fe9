#include "records/caliber_catalogue.h"

namespace brax {

std::vector<std::string> caliber_list_items(const CaliberList& list) {
  std::vector<std::string> items;
  items.reserve(list.calibers.size() + 1);
  for (const Caliber& c : list.calibers) items.emplace_back(c.caption);
  items.emplace_back(kOtherCaliber);
  return items;
}

std::string caliber_load_file(const CaliberList& list, int position) {
  return std::string(list.file_prefix) + std::to_string(position) + ".LOD";
}

CartridgeLoadRecord caliber_header(const Caliber& caliber) {
  return make_caliber_header(caliber.stored_name, caliber.max_case_length, caliber.trim_to_length);
}

}  // namespace brax
