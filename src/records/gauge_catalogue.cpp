/*
 * Turns the gauge table into list items, SGn.LOD file names and header records, and falls back to
 * a gauge's stored title when a load file's header is empty.
 */
#include "records/gauge_catalogue.h"

namespace brax {

std::vector<std::string> gauge_list_items() {
  std::vector<std::string> items;
  items.reserve(kGauges.size());
  for (const Gauge& g : kGauges) items.emplace_back(g.caption);
  return items;
}

std::string gauge_load_file(int position) { return "SG" + std::to_string(position) + ".LOD"; }

GaugeHeaderRecord gauge_header(const Gauge& gauge) { return make_gauge_header(gauge.stored_title); }

std::string gauge_title_for(const GaugeHeaderRecord& header, std::string_view load_file) {
  std::string title = header.title();
  if (!title.empty()) return title;
  for (std::size_t i = 0; i < kGauges.size(); ++i)
    if (gauge_load_file(static_cast<int>(i) + 1) == load_file) return std::string(kGauges[i].stored_title);
  return title;
}

}  // namespace brax
