// The bullet abbreviation table, the about box and the mouse help.
#include <string>

#include "shell/shell.h"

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

const char* const* bullet_table_lines() { return kBulletLines; }

void show_bullet_abbreviations(App& app) {
  std::string text = " *  COMMON BULLET ABBREVIATIONS  *||";
  for (const char* line : kBulletLines) {
    text += line;
    text += '|';
  }
  app.ui.show_alert(kPrintCenter, text, 4, 2, 24, 79, "Ok");
}

void show_about_box(App& app) {
  app.ui.show_alert(kPrintCut,
                    "                      About Brax 3.1||"
                    "  This program is a tool that will bring many sport shooting |"
                    "aspects together. There is a data base that will keep track  |"
                    "of your guns and accessories.                                |"
                    "  There is also a data base to hold all your reloading info  |"
                    "on a per caliber basis.                                      |"
                    "  Brax will also print reports listing important information |"
                    "about your guns and accessories, including costs and totals. ||"
                    "           A mouse is not optional it is a must!             ||",
                    5, 9, 20, 69, "Ok");
}

void show_mouse_help(App& app) {
  app.ui.show_alert(kPrintCut,
                    "                      Using the Mouse||"
                    "   Virtually all operations in ****** BRAX ****** can|"
                    "be accomplished using the mouse. Move the mouse cursor to|"
                    "whatever you want to select and press the left button.||"
                    " Some operations can only be accomplished with the mouse.",
                    6, 9, 15, 69);
}

}  // namespace brax
