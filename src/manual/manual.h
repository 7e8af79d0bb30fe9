#pragma once
// The manual viewer: start-up, its one-menu bar and main loop, the way back
// to the main program, the contents window and the topic pages.
#include <string>
#include <vector>

#include "app/app.h"

namespace brax {

// Start-up to the end of the viewer. The colour flag and the quit flag are
// App's `color_mode` and `quit`.
void run_kovel(App& app);

void set_viewer_monochrome_mode(App& app);
void set_viewer_color_mode(App& app);
void run_viewer_main_loop(App& app);
void dispatch_viewer_choice(App& app);
// Replaces the viewer by the main program. Raises run-time error 53 when
// the program is in neither place it is looked for.
void start_main_program(App& app);

void show_manual_contents(App& app);

// The topics, numbered by the handle of their button in the contents.
enum ManualTopic : int {
  kTopicIntroduction = 6,
  kTopicGettingStarted = 7,
  kTopicNewRecords = 8,
  kTopicViewingAndEditing = 9,
  kTopicPrintingReports = 10,
  kTopicCostCalculator = 11,
};
constexpr ManualTopic kAllManualTopics[] = {kTopicIntroduction,      kTopicGettingStarted,  kTopicNewRecords,
                                            kTopicViewingAndEditing, kTopicPrintingReports, kTopicCostCalculator};

// Shows the topic from its first page until the user closes it.
void show_manual_topic(App& app, ManualTopic topic);

// How a page of a topic is shown: its alert text (built afresh for every
// showing), the box's interior rows and its buttons.
struct ManualPage {
  std::string text;
  int row1 = 0, row2 = 0;
  std::vector<std::string> buttons;
};
int manual_page_count(ManualTopic topic);
// `page` counts from 1.
ManualPage manual_page(ManualTopic topic, int page);

}  // namespace brax
