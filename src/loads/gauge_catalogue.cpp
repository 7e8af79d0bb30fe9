/*
 * Builds the gauge list captions, the gauge load file names and the gauge header records from the
 * gauge table.
 */
#include "loads/gauge_catalogue.h"

namespace brax {

std::vector<std::string> gauge_list_items() {
  std::vector<std::string> items;
  items.reserve(kGauges.size());
  for (const Gauge& g : kGauges) items.emplace_back(g.caption);
  return items;
}

// Position 3 gives "SG3.LOD"; positions count from 1, as the list returns them.
std::string gauge_load_file(int position) { return "SG" + std::to_string(position) + ".LOD"; }

GaugeHeaderRecord gauge_header(const Gauge& gauge) { return make_gauge_header(gauge.stored_title); }

}  // namespace brax
