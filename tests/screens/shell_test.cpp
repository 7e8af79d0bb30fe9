// The main program's shell: sign-on, display modes, dispatch, category
// lists, information screens and the file-not-found trap.
#include <gtest/gtest.h>

#include <cstring>

#include "screens/screen_fixture.h"
#include "common/runtime_error.h"
#include "loads/kit/bullet_abbreviations.h"
#include "shell/shell.h"
#include "common/cp437.h"

namespace brax::testing {
namespace {

// Adds script helpers for the shell. pick opens a menu with its Alt key and presses the item's
// letter. sign_on_mono answers the sign-on question. exit_program presses F6, which ends run_brax.
class ShellTest : public ScreenTest {
 protected:
  // Opens menu `menu` with its access key and picks the item by its letter.
  ScriptedTerminal& pick(char menu_key, char item_key) { return term.key(key_alt(menu_key)).key(item_key); }
  ScriptedTerminal& sign_on_mono() { return term.click_on("Monochrome"); }
  void exit_program() { term.key(key_f(6)); }
};

TEST_F(ShellTest, SignOnOverTheMonochromeScreenThenColourOnRequest) {
  term.then([&] {
        EXPECT_EQ(at(1, 1, 21), " File  Options  Help ");
        EXPECT_EQ(at(1, 29, 16), "*** BRAX 3.1 ***");
        // Cell (1, 2) is the F of "File" in the menu bar.
        EXPECT_EQ(term.screen().at(1, 2).fg, kWhite);   // access letters bright white in monochrome
        EXPECT_EQ(term.screen().at(12, 3).bg, kBlack);  // monochrome background
        // "** BRAX ** " starts 25 cells into the 61-cell span that begins at column 10.
        EXPECT_EQ(at(9, 10, 61).find("** BRAX ** "), 25u);
        EXPECT_TRUE(term.shows("A muti purpose firearm and reloading data base"));
        EXPECT_TRUE(term.shows("Version 3.1"));
        EXPECT_TRUE(term.shows("< Color >   < Monochrome >"));
      })
      .click_on("Color")
      .then([&] {
        EXPECT_EQ(term.screen().at(12, 3).bg, kBlue);
        EXPECT_EQ(term.screen().at(1, 2).fg, kRed);  // access letters red in colour
        EXPECT_EQ(at(1, 29, 16), "*** BRAX 3.1 ***");
      })
      .key(key_alt('o'))
      .then([&] {
        // A row above 1 means "Color" was found in the open Options menu rather than on the menu
        // bar. The check glyph one cell to its left marks the mode in use.
        const auto [r, c] = term.find("Color");
        ASSERT_GT(r, 1);
        EXPECT_EQ(term.screen().at(r, c - 1).ch, glyph::kCheck);
        const auto [r2, c2] = term.find("Monochrome");
        EXPECT_EQ(term.screen().at(r2, c2 - 1).ch, ' ');
      })
      .key('m')
      .then([&] {
        EXPECT_EQ(term.screen().at(12, 3).bg, kBlack);
        EXPECT_FALSE(app.color_mode);
      });
  exit_program();
  EXPECT_TRUE(run(run_brax));
  // Exit leaves a cleared white-on-black screen.
  for (int r = 1; r <= kScreenRows; ++r) EXPECT_EQ(term.row_text(r), std::string(kScreenCols, ' '));
  EXPECT_EQ(term.screen().at(1, 1).fg, kWhite);
  EXPECT_EQ(term.screen().at(1, 1).bg, kBlack);
}

TEST_F(ShellTest, EscOnTheSignOnKeepsMonochromeAndColourTwiceRedraws) {
  term.key(kKeyEsc).then([&] { EXPECT_FALSE(app.color_mode); });
  // Choosing Color while already in colour keeps the mode and redraws the whole screen, shown by
  // the blue background far from the menu.
  pick('o', 'c').then([&] { EXPECT_TRUE(app.color_mode); });
  pick('o', 'c').then([&] {
    EXPECT_TRUE(app.color_mode);
    EXPECT_EQ(term.screen().at(20, 40).bg, kBlue);
    EXPECT_EQ(at(1, 29, 16), "*** BRAX 3.1 ***");
  });
  exit_program();
  EXPECT_TRUE(run(run_brax));
}

// Colours chosen before the start (command line, NO_COLOR, the manual
// viewer handing back) are not asked for; Options still changes them, and
// the manual viewer is started in the colours in use.
TEST_F(ShellTest, ColoursChosenBeforeTheStartAreNotAskedAndGoToTheManual) {
  // Making "kovel" available lets Help/o start the manual viewer instead of showing the
  // file-not-found trap.
  programs().available = {"kovel"};
  for (const bool color : {true, false}) {
    // A preset colour_choice skips the sign-on question; the loop runs once for each preset.
    app.color_choice = color;
    term.then([&] {
      EXPECT_FALSE(term.shows("A muti purpose"));
      EXPECT_EQ(app.color_mode, color);
      EXPECT_EQ(term.screen().at(12, 3).bg, color ? kBlue : kBlack);
    });
    // The Options pick flips the mode, so the viewer is started with the opposite of the preset:
    // colour switched to monochrome gives "--mono".
    pick('o', color ? 'm' : 'c');
    pick('h', 'o');
    // Starting the viewer ends run_brax with ProgramReplaced, which run does not catch because it
    // only catches ScriptExhausted.
    EXPECT_THROW(run(run_brax), ProgramReplaced);
    // back() reads the latest start, because both passes of the loop record into the same starter.
    EXPECT_EQ(programs().started_with.back(), std::vector<std::string>{color ? "--mono" : "--color"});
  }
}

// What the start-up could not say before the screen was up (a folder that
// cannot be locked) comes in an alert after the sign-on.
TEST_F(ShellTest, AStartUpNoticeIsShownAfterTheSignOn) {
  app.start_notice = "the data folder /x cannot be locked (Permission denied); a second program on this folder "
                     "would not be stopped";
  sign_on_mono().then([&] {
    EXPECT_TRUE(term.shows("cannot be locked (Permission denied)"));
    EXPECT_TRUE(term.shows("would not be stopped"));
  });
  term.key(kKeyEnter).then([&] { EXPECT_FALSE(term.shows("cannot be locked")); });
  exit_program();
  EXPECT_TRUE(run(run_brax));
}

TEST_F(ShellTest, CategoryListsSetTheSharedValues) {
  const struct {
    char menu_item;
    int choice;
    const char* title;
    const char* file;
  } cases[] = {
      {'n', 1, " ** HandGuns ** ", "HANDGUN.DAT"}, {'n', 2, " ** Rifles ** ", "RIFLE.DAT"},
      {'v', 3, "** Shotguns **", "SHOTGUN.DAT"},   {'p', 1, "HANDGUNS", "HANDGUN.DAT"},
      {'p', 2, "RIFLES", "RIFLE.DAT"},             {'p', 3, "SHOTGUNS", "SHOTGUN.DAT"},
  };
  sign_on_mono();
  for (const auto& c : cases) {
    pick('f', c.menu_item);
    // An item's list starts on its first entry, so choice 3 needs two Downs before Enter.
    for (int i = 1; i < c.choice; ++i) term.key(kKeyDown);
    term.key(kKeyEnter).then([&, c] {
      EXPECT_EQ(app.category_title, c.title);
      EXPECT_EQ(app.firearm_file, c.file);
    });
    term.key(kKeyEsc);  // leaves the command's screen (ignored where there is none)
  }
  // The equipment entries and a cancelled list leave the values alone.
  pick('f', 'n').keys({kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyEsc});
  pick('f', 'v').key(kKeyEsc);
  term.then([&] {
    EXPECT_EQ(app.category_title, "SHOTGUNS");
    EXPECT_EQ(app.firearm_file, "SHOTGUN.DAT");
  });
  exit_program();
  EXPECT_TRUE(run(run_brax));
}

TEST_F(ShellTest, TheListsCarryTheirSevenCaptions) {
  sign_on_mono();
  // F1, F3 and F2 each open a list; the seven captions are checked across them.
  term.key(key_f(1)).then([&] {
    for (const char* c : {"HandGuns", "Rifles", "Shotguns", "Reloading Equipment", "Die Sets ", "Other Accessories",
                          "Reloading"})
      EXPECT_TRUE(term.shows(c)) << c;
  });
  term.key(kKeyEsc).key(key_f(3)).then([&] { EXPECT_TRUE(term.shows("Print All")); }).key(kKeyEsc);
  term.key(key_f(2)).then([&] { EXPECT_TRUE(term.shows("Reloading ")); }).key(kKeyEsc);
  exit_program();
  EXPECT_TRUE(run(run_brax));
}

TEST_F(ShellTest, BulletTableIsCentredLineForLine) {
  // Each of the 16 table lines is exactly 74 characters long, so with two blanks on each side it
  // fills the 78 cells from column 2.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(std::strlen(bullet_table_lines()[i]), 74u) << i;
  sign_on_mono();
  term.key(key_f(5)).then([&] {
    // The title starts 22 cells into the 78-cell span.
    EXPECT_EQ(at(4, 2, 78).find(" *  COMMON BULLET ABBREVIATIONS  *"), 22u);
    EXPECT_EQ(at(5, 2, 78), std::string(78, ' '));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(at(6 + i, 2, 78), "  " + std::string(bullet_table_lines()[i]) + "  ");
    EXPECT_EQ(at(6, 4, 42), "MC   -  METAL CASE                        ");
    EXPECT_EQ(at(6, 46, 25), "FMJ  -  FULL METAL JACKET");
    EXPECT_TRUE(term.shows("< Ok >"));
  });
  term.key(kKeyEsc).then([&] { EXPECT_FALSE(term.shows("COMMON BULLET")); });
  exit_program();
  EXPECT_TRUE(run(run_brax));
}

TEST_F(ShellTest, AboutBoxAndMouseHelpAreLeftAligned) {
  sign_on_mono();
  pick('h', 'x').then([&] {
    // The heading is indented by blanks and the text lines keep their own spacing, so the checks
    // compare exact cells rather than searching.
    EXPECT_EQ(at(5, 9, 36), "                      About Brax 3.1");
    EXPECT_EQ(at(7, 9, 61), "  This program is a tool that will bring many sport shooting ");
    EXPECT_EQ(at(15, 9, 61), "           A mouse is not optional it is a must!             ");
    EXPECT_TRUE(term.shows("< Ok >"));
  });
  term.key(kKeyEnter);
  pick('h', 'm').then([&] {
    EXPECT_EQ(at(6, 9, 37), "                      Using the Mouse");
    const std::string third = "   Virtually all operations in ****** BRAX ****** can";
    const std::string last = " Some operations can only be accomplished with the mouse.";
    // The extra cell after each line must be a blank, so the line is drawn where it starts and not
    // centred.
    EXPECT_EQ(at(8, 9, static_cast<int>(third.size()) + 1), third + " ");
    EXPECT_EQ(at(12, 9, static_cast<int>(last.size()) + 1), last + " ");
    EXPECT_TRUE(term.shows("< OK >"));
  });
  term.key(kKeyEsc);
  exit_program();
  EXPECT_TRUE(run(run_brax));
}

TEST_F(ShellTest, MissingManualViewerShowsTheTrapAlertAndRunsOn) {
  // No program is made available here, so opening the manual hits the file-not-found trap.
  term.click_on("Color");
  pick('h', 'o').then([&] {
    EXPECT_TRUE(term.shows("- Brax - is unable to locate a file  "));
    EXPECT_TRUE(term.shows("If this error occured when selecting "));
    EXPECT_TRUE(term.shows("On-Line Manual, make sure Manual.exe "));
    EXPECT_TRUE(term.shows("is in the same directory as - Brax - "));
    // The trap text starts 2 cells into the 41-cell span at row 6, column 20.
    EXPECT_EQ(at(6, 20, 41).find("- Brax - is unable to locate a file  "), 2u);
  });
  term.click_on("OK").then([&] {
    EXPECT_FALSE(term.shows("unable to locate"));
    EXPECT_EQ(term.screen().at(12, 3).bg, kBlue);  // same display mode
  });
  // After the trap the shell keeps running: F5 still opens the bullet table.
  term.key(key_f(5)).then([&] { EXPECT_TRUE(term.shows("COMMON BULLET")); }).key(kKeyEsc);
  exit_program();
  EXPECT_TRUE(run(run_brax));
  EXPECT_TRUE(programs().started.empty());
}

TEST_F(ShellTest, ManualViewerReplacesTheProgramWithItsFilesClosed) {
  programs().available = {"kovel"};
  // A file left open in slot 1 must be closed before the program is replaced.
  app.files.open(1, "HANDGUN.DAT", 220);
  sign_on_mono();
  pick('h', 'o');
  EXPECT_THROW(run(run_brax), ProgramReplaced);
  EXPECT_EQ(programs().started, std::vector<std::string>{"./kovel"});
  // The viewer is started with "--mono" because the sign-on chose Monochrome.
  EXPECT_EQ(programs().started_with, std::vector<std::vector<std::string>>{{"--mono"}});
  EXPECT_EQ(app.files.open_count(), 0u);
  EXPECT_TRUE(term.suspended());
}

TEST_F(ShellTest, AnAbandonedCommandLeavesTheBaseScreenWhole) {
  // A command fails while its window is open: the window goes, and the
  // cause is reported (file-not-found with its own alert).
  auto failing_command = [&](int code) {
    // code is captured by value because failing_command has returned by the time the script runs
    // this step, so a reference to its parameter would no longer be valid.
    return [&, code] {
      WindowParams params;
      params.row1 = 4;
      params.col1 = 5;
      params.row2 = 20;
      params.col2 = 70;
      ui.open_window(1, params);
      // Opening a window and a file before throwing checks that the shell closes both when it
      // abandons the command.
      app.files.open(1, "HANDGUN.DAT", 220);
      throw RuntimeError(code);
    };
  };
  sign_on_mono();
  term.then(failing_command(kErrPermissionDenied))
      .key(kKeyNone)
      .then([&] {
        // A permission error gets the generic "Command stopped" alert, with all files closed, and
        // not the file-not-found trap.
        EXPECT_TRUE(term.shows("Command stopped: permission denied"));
        EXPECT_EQ(app.files.open_count(), 0u);
        EXPECT_FALSE(term.shows("unable to locate"));
      })
      .key(kKeyEnter)
      .then([&] {
        // After the alert, window 0 is current again and the abandoned window's area is blank.
        EXPECT_EQ(ui.current_window(), 0);
        EXPECT_EQ(at(10, 10, 20), std::string(20, ' '));
        EXPECT_FALSE(term.shows("Command stopped"));
      });
  term.then(failing_command(kErrFileNotFound)).key(kKeyNone).then([&] {
    // A file-not-found error gets the same trap alert that a missing manual viewer gets.
    EXPECT_TRUE(term.shows("- Brax - is unable to locate a file"));
    EXPECT_EQ(at(4, 4, 1), " ");  // the abandoned window's border is gone
  });
  term.key(kKeyEnter);
  exit_program();
  EXPECT_TRUE(run(run_brax));
}

}  // namespace
}  // namespace brax::testing
