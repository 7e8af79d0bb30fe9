// The manual's contents: one push button per topic and "Done".
#include "manual/manual.h"

namespace brax {
namespace {

constexpr int kContentsWindow = 1;
constexpr int kDone = 12;

struct ContentsButton {
  int handle;
  const char* caption;
  int row, col;
};

// "Done" stands on the bottom border line.
constexpr ContentsButton kButtons[] = {
    {kTopicIntroduction, "Introduction", 4, 13},
    {kTopicGettingStarted, "Getting Started", 6, 12},
    {kTopicNewRecords, "New Records", 8, 14},
    {kTopicViewingAndEditing, "Viewing and Editing", 10, 10},
    {kTopicPrintingReports, "Printing Reports", 12, 11},
    {kTopicCostCalculator, "Using the Cost Calculator", 14, 7},
    {kDone, "Done", 18, 18},
};

bool is_topic(int handle) { return handle >= kTopicIntroduction && handle <= kTopicCostCalculator; }

}  // namespace

void show_manual_contents(App& app) {
  Toolbox& ui = app.ui;
  ui.open_window(kContentsWindow, window_at(4, 20, 20, 60));
  ui.locate_in_window(0, 12);
  ui.print_in_window(kPrintCut, " * On Line Manual * ");
  ui.locate_in_window(2, 15);
  ui.print_in_window(kPrintCut, "- Contents -");
  for (const auto& b : kButtons) ui.open_button(b.handle, kButtonDefault, b.caption, b.row, b.col, 0, 0, kPushButton);

  int current = 0;                      // the button the cursor rests on; none at first
  int tab_default = kTopicIntroduction;  // the button Tab last gave the default look
  for (;;) {
    switch (ui.wait_window_event(current, 0)) {
      case kEventButton: {
        const int b = ui.last_dialog_event(1);
        if (b == kDone) {
          ui.close_window(kContentsWindow);
          return;
        }
        if (is_topic(b)) {
          current = b;
          show_manual_topic(app, static_cast<ManualTopic>(b));
        }
        break;
      }
      case kEventEsc: ui.close_window(kContentsWindow); return;
      case kEventEnter: ui.beep(); break;
      case kEventTab:
        // Tab only walks from "Getting Started" down to "Printing Reports",
        // and from there starts over with no button current.
        if (current >= kTopicGettingStarted && current <= kTopicViewingAndEditing) {
          ui.set_button_state(tab_default, kButtonNormal);
          current += 1;
          ui.set_button_state(current, kButtonDefault);
          tab_default = current;
        } else if (current == kTopicPrintingReports) {
          ui.set_button_state(current, kButtonNormal);
          current = 0;
          ui.set_button_state(kTopicIntroduction, kButtonDefault);
          tab_default = kTopicIntroduction;
        } else if (current == kTopicIntroduction) {
          ui.beep();
        }
        break;
      default: break;
    }
  }
}

}  // namespace brax
