// The bullet abbreviation table, the about box and the mouse help.
#include <string>

#include "loads/kit/bullet_abbreviations.h"
#include "shell/shell.h"

namespace brax {

// The abbreviation text is built by bullet_abbreviations_text, so this screen only chooses where
// the text goes and gives it a single Ok button; changes to the table belong there.
void show_bullet_abbreviations(App& app) {
  app.ui.show_alert(kPrintCenter, bullet_abbreviations_text(), 4, 2, 24, 79, "Ok");
}

void show_about_box(App& app) {
  // The message is one concatenated literal in which '|' separates lines and '||' leaves a blank
  // line; the lines are space-padded to a common width, so edits should keep that padding.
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
  // Unlike the two screens above, no button caption is passed, so the alert relies on what
  // show_alert does without one.
  app.ui.show_alert(kPrintCut,
                    "                      Using the Mouse||"
                    "   Virtually all operations in ****** BRAX ****** can|"
                    "be accomplished using the mouse. Move the mouse cursor to|"
                    "whatever you want to select and press the left button.||"
                    " Some operations can only be accomplished with the mouse.",
                    6, 9, 15, 69);
}

}  // namespace brax
