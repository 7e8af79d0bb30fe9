// The manual's topics: each is one or more alert pages, linked by "More"
// and "Back".
#include <string>

#include "manual/manual.h"
#include "manual/topic_texts.h"

namespace brax {
namespace {

// Every page box starts at row 4 and spans columns 2 to 78; only its bottom row differs by topic.
constexpr int kPageTop = 4, kPageLeft = 2, kPageRight = 78;
constexpr int kFullPageBottom = 23, kShortPageBottom = 15;
// Size of each layout's button table; New Records uses all five slots.
constexpr int kMaxPages = 5;

struct PageButtons {
  const char* b1;
  const char* b2;
  const char* b3;
};

// pages must match the pages manual_text has for the topic, because show_manual_topic walks pages
// 1 to pages.
struct TopicLayout {
  ManualTopic topic;
  int bottom_row;
  int pages;
  PageButtons buttons[kMaxPages];
};

constexpr TopicLayout kTopics[] = {
    {kTopicIntroduction, kFullPageBottom, 1, {{"OK", nullptr, nullptr}}},
    {kTopicGettingStarted, kFullPageBottom, 1, {{"OK", nullptr, nullptr}}},
    {kTopicNewRecords,
     kFullPageBottom,
     5,
     {{"Ok", "More", nullptr}, {"Ok", "More", "Back"}, {"Ok", "More", "Back"}, {"Ok", "More", "Back"},
      {"Ok", "Back", nullptr}}},
    {kTopicViewingAndEditing, kFullPageBottom, 1, {{"OK", nullptr, nullptr}}},
    {kTopicPrintingReports, kShortPageBottom, 1, {{"OK", nullptr, nullptr}}},
    {kTopicCostCalculator, kFullPageBottom, 2, {{"Ok", "More", nullptr}, {"Ok", "Back", nullptr}}},
};

const TopicLayout* layout_of(ManualTopic topic) {
  for (const auto& t : kTopics)
    if (t.topic == topic) return &t;
  return nullptr;
}

// The page's alert text, made from its own lines only.
std::string build_page_text(ManualText lines) {
  std::string out;
  for (const ManualLine& line : lines) {
    out += line.text;
    // Only body lines shorter than kManualLineWidth are padded, so the subtraction never wraps
    // below zero.
    if (!line.heading && line.text.size() < static_cast<std::size_t>(kManualLineWidth))
      out.append(static_cast<std::size_t>(kManualLineWidth) - line.text.size(), ' ');
    out += '|';
  }
  return out;
}

}  // namespace

int manual_page_count(ManualTopic topic) {
  const TopicLayout* t = layout_of(topic);
  return t ? t->pages : 0;
}

ManualPage manual_page(ManualTopic topic, int page) {
  ManualPage p;
  const TopicLayout* t = layout_of(topic);
  // A topic with no layout, or a page outside 1 to pages, gives an empty page with no buttons.
  if (!t || page < 1 || page > t->pages) return p;
  p.text = build_page_text(manual_text(topic, page));
  p.row1 = kPageTop;
  p.row2 = t->bottom_row;
  const PageButtons& b = t->buttons[page - 1];
  // Null captions are skipped: page 1 of New Records gets "Ok" and "More", and page 2 gets "Ok",
  // "More" and "Back".
  for (const char* caption : {b.b1, b.b2, b.b3})
    if (caption) p.buttons.emplace_back(caption);
  return p;
}

void show_manual_topic(App& app, ManualTopic topic) {
  const int pages = manual_page_count(topic);
  int page = 1;
  // A page count of 0 skips the loop entirely. "Back" on page 1 or "More" on the last page would
  // leave the loop, but no layout offers them there.
  while (page >= 1 && page <= pages) {
    const ManualPage p = manual_page(topic, page);
    auto button = [&](std::size_t i) { return i < p.buttons.size() ? std::string_view(p.buttons[i]) : ""; };
    const int answer =
        app.ui.show_alert(kPrintCenter, p.text, p.row1, kPageLeft, p.row2, kPageRight, button(0), button(1), button(2));
    // Esc chooses no button: it goes on where there is more to read, and
    // closes the topic otherwise.
    std::string_view chosen = answer >= 1 ? button(static_cast<std::size_t>(answer - 1)) : "";
    if (chosen.empty()) {
      bool has_more = false;
      // Esc on page 2 of New Records finds "More" among the buttons and moves to page 3; on page 5
      // there is no "More", so "Ok" closes the topic.
      for (const auto& c : p.buttons) has_more = has_more || c == "More";
      chosen = has_more ? "More" : "Ok";
    }
    if (chosen == "More")
      ++page;
    else if (chosen == "Back")
      --page;
    else
      return;
  }
}

}  // namespace brax
