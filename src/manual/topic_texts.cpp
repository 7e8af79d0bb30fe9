// The manual's pages. A full page has room for 19 lines (title and empty
// line included), "Report printing" for 10; body lines are at most 72
// characters.
#include "manual/topic_texts.h"

namespace brax {
namespace {

// Builds a heading line, which build_page_text copies as it stands, with no padding before the
// separator.
constexpr ManualLine title(std::string_view text) { return {true, text}; }
// Builds a body line, which build_page_text pads with blanks to kManualLineWidth: the 15-character
// line "always at hand." gets 57 blanks.
constexpr ManualLine text(std::string_view line) { return {false, line}; }
// An empty line is flagged as a heading, so it adds only the "|" separator to the page text and no
// run of padding blanks.
constexpr ManualLine kEmpty{true, ""};

// Page 1 and only page of the Introduction. Its 19 entries fill a full page, so a further line
// needs a page of its own here and a larger page count in the topic's kTopics layout.
constexpr ManualLine kIntroduction[] = {
    title("Introduction"),
    kEmpty,
    text("BRAX keeps an inventory of your firearms and a record of your"),
    text("reloading data.  Handguns, rifles and shotguns are kept in files of"),
    text("their own, and so are your reloading equipment, die sets and other"),
    text("accessories, so what you own and what it would cost to replace is"),
    text("always at hand."),
    kEmpty,
    text("Help is offered on most screens: click <Help> for a short explanation"),
    text("of the screen in front of you."),
    kEmpty,
    text("The load cost calculator compares what a reload costs with all new"),
    text("components against its cost when you re-use your fired cases, and it"),
    text("has a section of its own for shotshells."),
    kEmpty,
    text("Reports of your holdings print the replacement cost of every item and"),
    text("the totals, and your reload data prints one load to a sheet.  A table"),
    text("of common bullet abbreviations is on the File menu, and the case and"),
    text("trim-to lengths of every caliber BRAX knows are preset for you."),
};

// The one page of Getting Started, with 18 entries, one short of a full page; its indented lines
// keep their leading blanks because padding is added only on the right.
constexpr ManualLine kGettingStarted[] = {
    title("Getting Started"),
    kEmpty,
    text("The menu bar at the top of the screen holds three menus:"),
    kEmpty,
    text("  File     New / Add, View / Edit, Print, Load cost calculator,"),
    text("           Bullet Abreviations and Exit - or the keys F1 to F6."),
    text("  Options  Color, Monochrome, Printer setup and General Setup."),
    text("  Help     About BRAX, Using the Mouse and this On line Manual."),
    kEmpty,
    text("Open a menu by clicking its name, with Alt and its marked letter"),
    text("(Alt+F, Alt+O, Alt+H) or with F10.  Choose an item with the arrows and"),
    text("Enter, with its marked letter or with the mouse; Esc closes the menu."),
    kEmpty,
    text("First choose Options > General Setup and enter your name and address:"),
    text("they head every report.  Then click <Printer Port:> there, or choose"),
    text("Options > Printer setup, and pick LPT1:, LPT2: or Serial port:.  All"),
    text("of this is kept in SETUP.INF, in the directory you start BRAX from."),
    kEmpty,
    text("Click a button, or press Alt and its underlined letter (Alt+S: <Save>)."),
};

// First of the five New Records pages, with 17 entries. manual_text maps pages 1 to 5 to
// kNewRecords1 to kNewRecords5, and the topic's layout counts 5 pages with "More" on all but the
// last and "Back" on all but the first.
constexpr ManualLine kNewRecords1[] = {
    title("New Records"),
    kEmpty,
    text("Choose File > New / Add (or press F1) to enter something new, and"),
    text("File > View / Edit (F2) to look through what you have entered.  Both"),
    text("offer the same list of categories:"),
    kEmpty,
    text("     HandGuns               kept in HANDGUN.DAT"),
    text("     Rifles                 kept in RIFLE.DAT"),
    text("     Shotguns               kept in SHOTGUN.DAT"),
    text("     Reloading Equipment    kept in RELOAD.ACC"),
    text("     Die Sets               kept in DIESET.ACC"),
    text("     Other Accessories      kept in OTHER.ACC"),
    text("     Reloading              a .LOD file for each caliber and gauge"),
    kEmpty,
    text("Pick a category with the arrows and Enter, or click it; <Cancel> or"),
    text("Esc takes you back to the menu.  BRAX keeps its files in the directory"),
    text("you start it from: keep them together when you move or copy them."),
};

// Page 2 of New Records, with 19 entries, so it is full; the escaped quotation marks are part of
// the shown text.
constexpr ManualLine kNewRecords2[] = {
    title("New Records continued"),
    kEmpty,
    text("A firearm record holds the Make, Model, Serial #, Caliber, Barrel"),
    text("Length, Date Purchased, Purchase Price, Accessories, a Note and the"),
    text("Replacement Cost Including Accessories.  Only the Make is required;"),
    text("without it the record is not saved.  Type prices as you write them:"),
    text("1250, 1,250.00 or $1,250 are all the same price."),
    kEmpty,
    text("Why a replacement cost as well as the price paid?  What you paid years"),
    text("ago says little about what the gun would cost to replace today, and"),
    text("that is the figure your insurer asks for.  The reports print only the"),
    text("replacement cost."),
    kEmpty,
    text("Tab or Enter moves to the next field and Shift+Tab back to the one"),
    text("before, or click a field.  Correct with the arrows, Home, End,"),
    text("Backspace and Delete.  When all is entered click <Save> (or press"),
    text("Alt+S).  \"Add Another ?\" <Yes> gives you an empty screen for the next"),
    text("firearm, <No> returns to the menu.  <Cancel> or Esc leaves without"),
    text("saving.  Alt and a button's underlined letter presses the button."),
};

// Page 3 of New Records, with 17 entries.
constexpr ManualLine kNewRecords3[] = {
    title("New Records continued"),
    kEmpty,
    text("Reloading equipment is entered a page at a time.  A page holds the"),
    text("make, model and cost of five items: press, scale, powder measure, case"),
    text("trimmer and case tumbler.  Every new entry starts a new page, so a"),
    text("second press or scale goes on a page of its own."),
    kEmpty,
    text("Die sets are kept four to a page (make, model #, caliber and cost) and"),
    text("other accessories five to a page (a description and a cost).  New ones"),
    text("go on the last page until it is full, and the cursor starts on the"),
    text("first free line.  A page is full once the lines below its first one"),
    text("all have a cost; the next entry then starts a new page.  So always"),
    text("enter a cost: a line without one leaves its page open."),
    kEmpty,
    text("The first field of a page must be filled in, or the page is not saved."),
    text("Click <Save> when done; \"Add Another ?\" works as for firearms, and"),
    text("<Exit> or Esc leaves without saving."),
};

// Page 4 of New Records puts a second heading, "Reloading Records", mid-page. Being a heading it
// is not padded, so it is centred by its own length and does not line up with the body block. It
// has 19 entries, a full page.
constexpr ManualLine kNewRecords4[] = {
    title("New Records continued"),
    kEmpty,
    text("Each page has its number (Rec#) on the top border of its window, and"),
    text("the reports print every page with its number and the total cost."),
    kEmpty,
    title("Reloading Records"),
    kEmpty,
    text("Choose File > New / Add > Reloading.  A second list offers Handgun"),
    text("Calibers, Rifle Calibers and Shotgun Gauges.  BRAX knows 29 handgun"),
    text("and 91 rifle cartridges and 6 shotgun gauges, and keeps the loads of"),
    text("each in a file of its own: PL1.LOD to PL29.LOD for handguns, RL1.LOD"),
    text("to RL91.LOD for rifles and SG1.LOD to SG6.LOD for shotguns.  Scroll"),
    text("the list with the arrows, PgUp and PgDn or the mouse and pick your"),
    text("cartridge: its maximum case length and trim-to length are filled in"),
    text("for you and shown with every load of that caliber."),
    kEmpty,
    text("Not in the list (6.5 Creedmoor, a wildcat)?  Pick Other Caliber, type"),
    text("its name and lengths (2.030, .615) and click <Save>: it gets a file of"),
    text("its own (PL30.LOD, RL92.LOD, ...) and comes in the list after the rest."),
};

// Page 5 and last of New Records. Its layout offers only "Ok" and "Back", so Esc here closes the
// topic. It has 17 entries.
constexpr ManualLine kNewRecords5[] = {
    title("New Reloading Records continued"),
    kEmpty,
    text("A load is entered in two windows.  The main window takes the date"),
    text("loaded, your lot number, the cases, primer, bullet and powder with"),
    text("their makers and lot numbers, and the charge weight.  <Extended Data>"),
    text("opens the second window: overall length, velocity, times fired, times"),
    text("trimmed and cases culled, below the two preset lengths - 24 fields in"),
    text("all.  A shotshell load works the same way with its own fields."),
    kEmpty,
    text("The lot number (for shotshells the load number) must be filled in, or"),
    text("the load is not saved.  A load is saved only from the extended data"),
    text("window.  The active window is the one with the shadow; <^Back^> takes"),
    text("you back to the main window with what you typed kept."),
    kEmpty,
    text("Always click <Save> before <Exit>: <Exit> leaves without saving.  After"),
    text("saving, \"Add Another ?\" <Yes> gives you an empty screen for the next"),
    text("load of the same caliber."),
};

// The single page of Viewing and Editing, with 19 entries, a full page.
constexpr ManualLine kViewingAndEditing[] = {
    title("Viewing and Editing"),
    kEmpty,
    text("File > View / Edit (F2) and a category open the browse window on the"),
    text("first record.  <Next> and <Previous> (<Next Record> and <Previous"),
    text("Record> for equipment and loads) page through the records; at either"),
    text("end BRAX beeps and stays.  Ctrl+F lists every record, one line each:"),
    text("type a few letters of any words on it (a serial number, a make, a"),
    text("lot) and Enter or a double click shows that record; Esc goes back."),
    text("Ctrl+F on the main screen searches every file at once."),
    kEmpty,
    text("Change what you like with the entry keys or the mouse, then click"),
    text("<Save Changes> (Alt+S): going to another record without it drops your"),
    text("changes.  <Print> prints the record on screen.  <Delete> asks \"Are You"),
    text("Sure ?\" first and frees the record's place for the next new firearm."),
    text("An equipment item is removed by blanking it out and saving the page."),
    kEmpty,
    text("For a reload, <Extended Data> opens the second window: <Save Changes>"),
    text("there saves both windows, <Print Load> prints a load sheet and <Range"),
    text("Notes> keeps dated notes on that lot.  Esc or <Exit> leaves."),
};

// The only page shown in the short box. Its layout ends at kShortPageBottom, and its 8 entries
// stay within that box's room of 10 lines.
constexpr ManualLine kPrintingReports[] = {
    title("Report printing"),
    kEmpty,
    text("File > Print (F3) and a category print its report: every item with"),
    text("its replacement cost, and the total for the category.  Print All"),
    text("prints every category in turn and a last page with the total"),
    text("replacement cost of everything you own.  Reports go to the printer"),
    text("chosen under Options > Printer setup; when it is not ready BRAX tells"),
    text("you so.  Put it right and print again."),
};

// Page 1 of the cost calculator has two empty lines before its title, so the title is the third of
// 19 entries and the page is full; a new body line means taking out another one.
constexpr ManualLine kCostCalculator1[] = {
    kEmpty,
    kEmpty,
    title("Using the cost calculator"),
    kEmpty,
    text("File > Load cost calculator (F4) asks which calculator you want:"),
    text("<Pistol or Rifle> or <Shotgun>."),
    kEmpty,
    text("The pistol and rifle calculator asks what you paid for cases, bullets"),
    text("and primers and how many that price bought, the powder price per pound"),
    text("and the charge in grains.  Tab moves to the next field and Shift+Tab"),
    text("leaves.  <Calculate> shows the cost of one round and of boxes of 50"),
    text("and 20, with all new components and again re-using your fired brass."),
    text("For pre-primed brass leave the primer cost empty and give as many"),
    text("primers as cases.  Prices count to the cent and the charge as typed"),
    text("(4.5 grains); quantities count in whole numbers.  Esc does nothing"),
    text("here; Shift+Tab leaves at once, and what you typed is gone."),
    kEmpty,
    text("Every quantity must be entered: an empty or 0 quantity would mean a"),
    text("division by zero, and BRAX answers \"Can't Divide by Zero!\"."),
};

// Page 2 and last of the cost calculator, with 19 entries. Its layout gives it "Ok" and "Back",
// while page 1 has "Ok" and "More".
constexpr ManualLine kCostCalculator2[] = {
    title("Using the cost calculator"),
    kEmpty,
    text("For shotshells click <Select Shot Load Weight> first and pick the"),
    text("weight of shot from the list.  Then tick Lead Shot or Steel Shot: this"),
    text("fills in the usual bag weight and the primer and wad quantities, which"),
    text("you can change by clicking them, or with Tab after the charge.  Enter"),
    text("the prices of the shot, primers, wads and powder per pound and the"),
    text("charge in grains.  Prices keep their cents and the charge counts as"),
    text("typed; the quantities count in whole numbers."),
    kEmpty,
    text("Both calculators have the same buttons at the bottom: <Calculate>,"),
    text("<View Loads>, <Help> and <Exit>.  The results show the cost of one"),
    text("round and of a box: 50 and 20 cartridges, or 25 shotshells and a case"),
    text("of 250.  <Calculate Another> starts over with an empty form and <Exit>"),
    text("returns to the menu."),
    kEmpty,
    text("<View Loads> closes the calculator and takes you to your stored loads,"),
    text("as File > View / Edit > Reloading does.  What you typed into the"),
    text("calculator is gone then: note the figures you need first."),
};

}  // namespace

// Picks a page's lines by topic and page number. Each array converts to a span over static
// storage, so the returned lines stay valid for the whole run.
ManualText manual_text(ManualTopic topic, int page) {
  // Every case breaks instead of returning when the page is unknown, so all pages a topic lacks
  // share the single empty return at the end.
  switch (topic) {
    case kTopicIntroduction:
      // Single-page topics answer only page 1; any other page falls out of the switch.
      if (page == 1) return kIntroduction;
      break;
    case kTopicGettingStarted:
      if (page == 1) return kGettingStarted;
      break;
    case kTopicNewRecords:
      // New Records has pages 1 to 5; 0, negative numbers and 6 upward reach the default and end
      // with the empty span.
      switch (page) {
        case 1: return kNewRecords1;
        case 2: return kNewRecords2;
        case 3: return kNewRecords3;
        case 4: return kNewRecords4;
        case 5: return kNewRecords5;
        default: break;
      }
      break;
    case kTopicViewingAndEditing:
      if (page == 1) return kViewingAndEditing;
      break;
    case kTopicPrintingReports:
      if (page == 1) return kPrintingReports;
      break;
    // Pages 1 and 2 only; page 3 gives the empty span.
    case kTopicCostCalculator:
      if (page == 1) return kCostCalculator1;
      if (page == 2) return kCostCalculator2;
      break;
  }
  // A topic value outside the enum also gets the empty span, which build_page_text turns into an
  // empty string; manual_page asks only for pages its layout counts.
  return {};
}

}  // namespace brax
