// The page blocks of the three equipment files and the flow that prints
// them: three pages share the first sheet, the rest follow on the second.
// Stored texts go to paper with every byte as stored, zero bytes included.
#include "equipment/equipment_sections.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/record_layout.h"

namespace brax {
namespace {

namespace f = equipment_field;

// The first argument open_for_reading gets when the report opens its equipment file.
constexpr int kDataFile = 1;
// The rule line under each record heading and at the end of each block.
constexpr std::string_view kStarLine = "*****************************************************************************";
static_assert(kStarLine.size() == 77);

// Reads the cost at `cost` on the page in the k8_2 amount format; page.money is also what the
// section total adds, so printed costs and the total come from the same values.
Amount cost_of(const EquipmentPage& page, const FieldSpec& cost) {
  return Amount{AmountFormat::k8_2, page.money(cost)};
}

// The case trimmer prints before the powder measure, against slot order.
struct ReloadingLine {
  std::string_view label;
  f::ReloadingItem item;
};
// Print order only: swapping two entries moves their lines on paper but not their place in the
// total, which follows kReloadingCosts.
constexpr std::array<ReloadingLine, 5> kReloadingLines{{
    {"PRESS MFG -   ", f::kPress},
    {"SCALE MFG -   ", f::kScale},
    {"CASE TRIMER - ", f::kCaseTrimmer},
    {"POWDER MEA. - ", f::kPowderMeasure},
    {"CASE TUMBLR - ", f::kCaseTumbler},
}};
// Slots 1, 2, 3, 4 and 6, added in slot order.
constexpr std::array<FieldSpec, 5> kReloadingCosts{f::kPress.cost, f::kScale.cost, f::kPowderMeasure.cost,
                                                   f::kCaseTrimmer.cost, f::kCaseTumbler.cost};

// Each item line is followed by an empty line, so the last item's empty line comes before the
// closing star line; the frame is not used here.
void print_reloading_block(Printout& p, const EquipmentPage& page, int32_t number, EquipmentReportFrame) {
  p.print_line();
  p.print_line("                         * RELOADING ACCESSORY RECORD # ", number);
  p.print_line(kStarLine);
  p.print_line();
  for (const ReloadingLine& line : kReloadingLines) {
    const f::ReloadingItem& item = line.item;
    p.print_line(line.label, page.raw_text(item.make), " MOD# - ", page.raw_text(item.model), "  S/N# -",
                 page.raw_text(item.serial_number), "  COST -", cost_of(page, item.cost));
    p.print_line();
  }
  p.print_line(kStarLine);
}

void print_die_set_block(Printout& p, const EquipmentPage& page, int32_t number, EquipmentReportFrame) {
  p.print_line();
  p.print_line("                         * DIE SETS RECORD # ", number);
  p.print_line(kStarLine);
  // Puts the empty line between rows rather than after them, so none comes between the star line
  // above and the first row.
  bool first = true;
  for (const f::DieSetItem& row : f::kDieSets) {
    if (!first) p.print_line();  // none after row 4: the star line follows it directly
    first = false;
    p.print_line("DIE SET MFG -", page.raw_text(row.make), "  MOD# - ", page.raw_text(row.model_number), " CAL. -",
                 page.raw_text(row.caliber), "   COST -", cost_of(page, row.cost));
  }
  p.print_line(kStarLine);
}

constexpr std::array<std::string_view, 5> kAccessoryLabels{"ACC #1 - ", "ACC #2 - ", "ACC #3 - ", "ACC #4 - ",
                                                           "ACC #5 - "};
static_assert(kAccessoryLabels.size() == f::kOtherAccessories.size());

// Prints no record number, so pages of this file are told apart on paper only by their order.
void print_other_accessories_block(Printout& p, const EquipmentPage& page, int32_t, EquipmentReportFrame frame) {
  if (frame == EquipmentReportFrame::kCompleteInventory) p.print_line();
  p.print_line("                        * OTHER ACCESSORIES * ");
  p.print_line();
  // Walks the labels and kOtherAccessories together by index; the assert above keeps both the same
  // length so neither is read past its end.
  for (std::size_t k = 0; k < kAccessoryLabels.size(); ++k) {
    const f::OtherAccessory& accessory = f::kOtherAccessories[k];
    p.print_line(kAccessoryLabels[k], page.raw_text(accessory.description), "   COST - ",
                 cost_of(page, accessory.cost));
    p.print_line();
  }
  p.print_line(kStarLine);
}

// One file's printing rules: its name, the text before its total, the cost fields summed per page,
// and the block printer.
struct Section {
  std::string_view file;
  std::string_view total_label;
  std::span<const FieldSpec> costs;  // in the order they are added
  void (*print_block)(Printout&, const EquipmentPage&, int32_t number, EquipmentReportFrame);
};

// Indexed by the kind's enumerator value, so the rows must stay in EquipmentFile order: reloading
// equipment, die sets, other accessories.
const Section& section(EquipmentFile kind) {
  static constexpr std::array<Section, 3> kSections{{
      {kReloadingEquipmentFile, "RELOADING ACCESSORIES TOTAL COST - ", kReloadingCosts, print_reloading_block},
      {kDieSetFile, "DIE SETS TOTAL COST - ", kDieSetCosts, print_die_set_block},
      {kOtherAccessoriesFile, "OTHER ACCESSORIES TOTAL COST - ", kOtherAccessoryCosts, print_other_accessories_block},
  }};
  return kSections[static_cast<std::size_t>(kind)];
}

// The page after which the first sheet is ejected.
constexpr int32_t kPagesOnFirstSheet = 3;

}  // namespace

std::string_view equipment_file_name(EquipmentFile kind) { return section(kind).file; }

std::optional<MoneyTotal> print_equipment_section(Printout& p, const RecordFile& file, EquipmentFile kind,
                                                  EquipmentReportFrame frame) {
  const Section& s = section(kind);
  // Repeated at the top of each sheet: the full owner block for equipment reports, only the first
  // owner_block line for the complete inventory.
  const auto print_sheet_header = [&p, frame] {
    if (frame == EquipmentReportFrame::kEquipmentReport)
      p.print_owner_block();
    else
      p.print_line(owner_block(p.setup())[0]);
  };

  print_sheet_header();
  const int32_t count = equipment_page_count(file);
  if (count < 1) {
    // Not one whole page (a torn first write among them): an empty block,
    // so no cost is printed that the missing total would not count.
    s.print_block(p, EquipmentPage{}, 1, frame);
    p.end_page();
    return std::nullopt;
  }

  // Reads pages 1 to count in order, one page's bytes per next().
  RecordReader reader(file, 1, count);
  EquipmentPage page;
  MoneyTotal total;
  for (int32_t number = 1;; ++number) {
    const auto bytes = reader.next();
    // Copies the record into the one page buffer reused for every page.
    std::copy(bytes.begin(), bytes.end(), page.bytes.begin());
    s.print_block(p, page, number, frame);
    // Adds every cost field of each printed page, so the total sums exactly what the blocks
    // showed.
    for (const FieldSpec& cost : s.costs) total += page.money(cost);
    if (number == count) break;
    // With count 5: after page 3 the sheet is ejected and the header repeated; pages 4 and 5 share
    // the second sheet with one empty line between. With count 3 the break above comes first, so
    // no empty second sheet is started.
    if (number == kPagesOnFirstSheet) {
      p.end_page();
      print_sheet_header();
    } else {
      p.print_line();
    }
  }
  // The total line stands between empty lines, then the last sheet is ejected.
  p.print_line();
  p.print_line(s.total_label, Amount{AmountFormat::k8_2, total});
  p.print_line();
  p.end_page();
  return total;
}

void print_equipment_report(App& app, EquipmentFile kind) {
  // Printout names indexed by the kind's enumerator value, in EquipmentFile order.
  constexpr const char* kNames[] = {"reloading-equipment-report", "die-set-report", "other-accessories-report"};
  run_printout(app, kNames[static_cast<int>(kind)], PrinterAlertRows::kRows6To10, [&app, kind](Printout& p) {
    // Opened inside the printout callback, so a failure to open falls into run_printout's error
    // trap; the returned total is not needed, since the section already printed it.
    const RecordFile& file =
        app.files.open_for_reading(kDataFile, std::string(equipment_file_name(kind)), kEquipmentPageLength);
    print_equipment_section(p, file, kind, EquipmentReportFrame::kEquipmentReport);
  });
}

}  // namespace brax
