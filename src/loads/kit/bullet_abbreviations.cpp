/*
 * Holds the bullet abbreviation table and shows it as alert text, either alone or from a load
 * screen's help alert, with a button that leads back to the help.
 */
#include "loads/kit/bullet_abbreviations.h"

namespace brax {
namespace {

// Each line: the left entry padded to 42 columns, the right one to 32.
constexpr const char* kBulletLines[16] = {
    "MC   -  METAL CASE                        FMJ  -  FULL METAL JACKET       ",
    "SP   -  SOFT (OR SPIRE) POINT *           RN   -  ROUND NOSE              ",
    "SPP  -  SPIRE POINT                       BBWC -  BEVEL BASE WADCUTTER    ",
    "HP   -  HOLLOW POINT                      BT   -  BOAT TAIL               ",
    "PSP  -  POINTED (OR PLATED) SOFT POINT    DEWC -  DOUBLE ENDED WADCUTTER  ",
    "JHP  -  JACKETED HOLLOW POINT             HBWC -  HOLLOW BASE WADCUTTER   ",
    "HJHP -  HALF JACKETED HOLLOW POINT        SWC  -  SEMI WADCUTTER          ",
    "HC   -  HOLLOW CAVITY                     SJ   -  SHORT JACKET            ",
    "HJSP -  HALF JACKETED SOFT POINT          JTC  -  JACKETED TRUNCATED CONE ",
    "SJHP -  SEMI-JACKETED HOLLOW POINT        SX   -  SUPER EXPLOSIVE         ",
    "FP   -  FLAT POINT                        SIL  -  SILHOUETTE              ",
    "MCWC -  METAL CASE WAD CUTTER             TMJ  -  TOTAL METAL JACKET      ",
    "DE   -  DOUBLE END                        BB   -  BEVEL BASE              ",
    "HB   -  HOLLOW BASE                       HBWC -  HOLLOW BASE WADCUTTER   ",
    "PHP  -  PLATED HOLLOW POINT               SPTZ -  SPITZER                 ",
    "TNT  -  EXPLOSIVE VARMINTER                                               ",
};

}  // namespace

// The table itself, 16 fixed-width lines, for callers that draw it line by line.
const char* const* bullet_table_lines() { return kBulletLines; }

// Each line ends with '|', the separator the alerts break lines at, so the heading's "||" leaves
// one empty line above the table.
std::string bullet_abbreviations_text() {
  std::string text = " *  COMMON BULLET ABBREVIATIONS  *||";
  for (const char* line : kBulletLines) {
    text += line;
    text += '|';
  }
  return text;
}

// Loops between the two alerts: button 2 of the help opens the table, button 2 of the table
// ("Back") shows the help again, and any other answer ends the loop.
void show_help_with_abbreviations(Toolbox& ui, std::string_view help, int row1, int col1, int row2, int col2) {
  for (;;) {
    if (ui.show_alert(kPrintCenter, help, row1, col1, row2, col2, "Ok", "Bullet abbreviations") != 2) return;
    // The table's box is fixed at rows 4 to 24 and columns 2 to 79, whatever box the help was
    // given.
    if (ui.show_alert(kPrintCenter, bullet_abbreviations_text(), 4, 2, 24, 79, "Ok", "Back") != 2) return;
  }
}

}  // namespace brax
