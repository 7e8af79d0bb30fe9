// The load sheet printer and the layouts of the cartridge and shotshell sheets.
#include "loads/load_sheets/print_load_sheet.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "records/cartridge_load_record.h"
#include "records/shotshell_load_record.h"
#include "setup/printer_output.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

using Kind = LoadSheetItem::Kind;

// Each helper sets the kind and only the member that kind reads; the rest keep the struct
// defaults.
constexpr LoadSheetItem text(const char* t) { return {.kind = Kind::kText, .text = t}; }
constexpr LoadSheetItem blanks(int n) { return {.kind = Kind::kBlanks, .blanks = n}; }
constexpr LoadSheetItem field(FieldSpec f) { return {.kind = Kind::kField, .field = f}; }
constexpr LoadSheetItem count(FieldSpec f) { return {.kind = Kind::kCount, .field = f}; }
constexpr LoadSheetItem header_field(FieldSpec f) { return {.kind = Kind::kHeaderField, .field = f}; }
// The gauge title carries the header's title field only for its width, which sets the pad or cut
// when printing.
constexpr LoadSheetItem gauge_title() { return {.kind = Kind::kGaugeTitle, .field = gauge_header_field::kTitle}; }
constexpr LoadSheetItem owner() { return {.kind = Kind::kOwner}; }
constexpr LoadSheetItem end_line() { return {.kind = Kind::kEndLine}; }

// One rule printed under each heading line of both sheets.
constexpr const char* kUnderscores =
    "_____________________________________________________________________________";

namespace cf = cartridge_field;

// Items print in table order on one stream. Each end_line() ends the current printed line, so a
// run of them leaves blank lines between sections. The blanks(n) spacing lines each field up under
// its heading. The caliber name comes from the header record, and the three counts print as
// numbers rather than bytes.
constexpr LoadSheetItem kCartridgeItems[] = {
    text("From the reloading bench of    -    "), owner(), end_line(),
    end_line(), end_line(), end_line(), end_line(),
    blanks(25), header_field(cf::kCaliberName), blanks(4), text("LOT# - "), field(cf::kMyLot), end_line(),
    end_line(), end_line(),
    text(" Date    Starting# Cases    Brass mfg       Brass Lot#      Primer mfg  "), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    field(cf::kDateLoaded), blanks(6), field(cf::kNumberOfCases), blanks(10), field(cf::kBrassMaker), blanks(4),
    field(cf::kBrassLot), blanks(4), field(cf::kPrimerMaker), end_line(),
    end_line(), end_line(), end_line(), end_line(), end_line(),
    text("Primer Lot#   Primer Type      Primer #       Bullet mfg      Bullet Type "), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    field(cf::kPrimerLot), blanks(5), field(cf::kPrimerType), blanks(7), field(cf::kPrimerNumber), blanks(7),
    field(cf::kBulletMaker), blanks(4), field(cf::kBulletType), end_line(),
    end_line(), end_line(), end_line(), end_line(), end_line(),
    text("Bullet Weight   Bullet Lot#   Powder mfg     Powder Type     Powder lot#"), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    field(cf::kBulletWeight), text(" gr"), blanks(5), field(cf::kBulletLot), blanks(5), field(cf::kPowderMaker),
    blanks(3), field(cf::kPowderType), blanks(5), field(cf::kPowderLot), end_line(),
    end_line(), end_line(), end_line(), end_line(), end_line(),
    text("Charge Weight       Velocity       Maximum Case Length      Trim to Length   "), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    field(cf::kChargeWeight), text(" gr"), blanks(12), field(cf::kVelocity), text(" fps"), blanks(12),
    field(cf::kMaxCaseLength), blanks(20), field(cf::kTrimToLength), end_line(),
    end_line(), end_line(), end_line(), end_line(), end_line(),
    text("Overall Cartridge Length     Times Fired     Times Trimmed   #Cases Culled"), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    blanks(10), field(cf::kOverallLength), blanks(16), count(cf::kTimesFired), blanks(14),
    count(cf::kTimesTrimmed), blanks(12), count(cf::kCasesCulled), end_line(),
};

namespace sf = shotshell_field;

// The hull and bushing number are not printed.
constexpr LoadSheetItem kShotshellItems[] = {
    text("From the reloading bench of    -    "), owner(), end_line(),
    end_line(), end_line(), end_line(), end_line(),
    blanks(25), gauge_title(), blanks(4), text("LOAD# - "), field(sf::kLoadNumber), end_line(),
    end_line(), end_line(),
    text(" Date      Weapon Patterned          Choke     Pattern %      Primer mfg  "), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    field(sf::kDateLoaded), blanks(2), field(sf::kWeaponPatterned), blanks(2), field(sf::kChoke), blanks(4),
    field(sf::kPattern), blanks(6), field(sf::kPrimerMaker), end_line(),
    end_line(), end_line(), end_line(), end_line(), end_line(),
    text("Primer #       Shot mfg      Shot Size      Shot Weight           Wad     "), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    field(sf::kPrimerNumber), blanks(6), field(sf::kShotMaker), blanks(6), field(sf::kShotSize), blanks(8),
    field(sf::kShotWeight), text(" oz"), blanks(8), field(sf::kWad), end_line(),
    end_line(), end_line(), end_line(), end_line(), end_line(),
    text("Powder mfg     Powder Type      Charge Weight    Velocity  Dram Equivilent"), end_line(),
    text(kUnderscores), end_line(),
    end_line(),
    field(sf::kPowderMaker), blanks(5), field(sf::kPowderType), blanks(5), field(sf::kChargeWeight), blanks(1),
    text(" gr"), blanks(7), field(sf::kVelocity), blanks(8), field(sf::kDramEquivalent), end_line(),
    end_line(), end_line(), end_line(),
    text("Notes - "), field(sf::kRemarks), end_line(),
};

// Gives the field's stored bytes as they are, so each field takes its full stored width and the
// columns stay aligned.
std::string_view bytes_of(const std::vector<std::uint8_t>& record, const FieldSpec& f) {
  return fixed_text_raw(field_bytes(std::span<const std::uint8_t>(record), f));
}

// Counts are stored as little-endian integers in their field's bytes.
std::int32_t count_of(const std::vector<std::uint8_t>& record, const FieldSpec& f) {
  return read_little_endian(field_bytes(std::span<const std::uint8_t>(record), f));
}

}  // namespace

// The record length sizes both read buffers and, when needed, the reopening of the file.
const LoadSheetLayout kCartridgeLoadSheet{kCartridgeLoadRecordLength, kCartridgeItems};
const LoadSheetLayout kShotshellLoadSheet{kShotshellLoadRecordLength, kShotshellItems};

void print_load_sheet(App& app, const LoadSheetLayout& layout, std::int32_t record) {
  // Named after the load file, without its extension ("load-sheet-308win").
  const std::string name = "load-sheet-" + printout_name(std::string_view(app.load_file).substr(0, app.load_file.rfind('.')));
  run_printout(app, name, PrinterAlertRows::kRows6To10, PrintoutFiles::kOwnOnly, [&](Printout& p) {
    // The browser's file, or the same file opened again for reading if a
    // failed save left it closed; it stays open either way.
    const RecordFile& file = app.files.is_open(kLoadFileNumber)
                                 ? app.files.get(kLoadFileNumber)
                                 : app.files.open_for_reading(kLoadFileNumber, app.load_file, layout.record_length);
    // Both buffers hold one whole record, so each field read below stays inside the bytes read.
    std::vector<std::uint8_t> header(static_cast<std::size_t>(layout.record_length));
    std::vector<std::uint8_t> load(header.size());
    // The header is read first because header-field items take their bytes from it rather than
    // from the load.
    file.read(kCaliberHeaderRecord, header);
    file.read(record, load);
    // Each kind prints from one source: the table text, the load record, the header, the browser's
    // gauge title or the setup.
    for (const LoadSheetItem& item : layout.items) {
      switch (item.kind) {
        case Kind::kText: p.print(item.text); break;
        case Kind::kBlanks: p.print(Blanks{item.blanks}); break;
        case Kind::kField: p.print(bytes_of(load, item.field)); break;
        case Kind::kCount: p.print(count_of(load, item.field)); break;
        case Kind::kHeaderField: p.print(bytes_of(header, item.field)); break;
        case Kind::kGaugeTitle: {
          // Padded or cut to the header's width, as stored there.
          std::string title = app.gauge_title.substr(0, static_cast<std::size_t>(item.field.width));
          // Width 10 and the title "20 Gauge" (8 characters) print as "20 Gauge" followed by 2
          // blanks; a longer title is cut at 10.
          title.resize(static_cast<std::size_t>(item.field.width), ' ');
          p.print(title);
          break;
        }
        // The owner's name is printed as stored in the setup, with no trimming.
        case Kind::kOwner: p.print(p.setup().raw_text(setup_fields::kOwnerName)); break;
        case Kind::kEndLine: p.print_line(); break;
      }
    }
    // The page is ended only after the last item, so the sheet is a single page.
    p.end_page();
  });
}

}  // namespace brax
