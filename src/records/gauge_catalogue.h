#pragma once
// The gauge catalogue: the six gauges a shotshell load can be filed under,
// with the title each load file stores in its header. A gauge's position
// names its load file (gauge n: SGn.LOD), so rows are only ever appended.
// The lists have no "Other" entry.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/shotshell_load_record.h"

namespace brax {

struct Gauge {
  std::string_view caption;       // as the gauge lists show it
  std::string_view stored_title;  // the gauge header; the shotshell screens' title
};

inline constexpr std::array<Gauge, 6> kGauges{{
    {"10 ga. Loads", "10 Gauge Shotgun Load"},  // 1
    {"12 ga. Loads", "12 Gauge Shotgun Load"},  // 2
    {"16 ga. Loads", "16 Gauge Shotgun Load"},  // 3
    {"20 ga. Loads", "20 Gauge Shotgun Load"},  // 4
    {"28 ga. Loads", "28 Gauge Shotgun Load"},  // 5
    {"410 ga Loads", "410 Gauge Shotgun Load"},  // 6
}};

// Checked when the program is built: every title fits the header, and no
// row was left empty.
constexpr bool gauges_fit(const std::array<Gauge, kGauges.size()>& gauges) {
  for (const Gauge& g : gauges) {
    if (g.caption.empty() || g.stored_title.empty()) return false;
    if (g.stored_title.size() > static_cast<std::size_t>(gauge_header_field::kTitle.width)) return false;
  }
  return true;
}
static_assert(gauges_fit(kGauges));

// The list box items: the captions in table order.
std::vector<std::string> gauge_list_items();
// "SG2.LOD" for position 2; positions count from 1.
std::string gauge_load_file(int position);
// Record 1 of the gauge's load file.
GaugeHeaderRecord gauge_header(const Gauge& gauge);

// The title the shotshell screens use for a load file: its header's, or,
// where the header holds nothing (a file emptied outside the program), the
// stored title of the gauge the file belongs to. An unknown file name with
// an empty header has no title.
std::string gauge_title_for(const GaugeHeaderRecord& header, std::string_view load_file);

}  // namespace brax
