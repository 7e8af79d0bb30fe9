// The three SETUP.INF dialogs on the scripted terminal: what they show,
// how keys and clicks move through them, and the bytes they leave on file.
#include <gtest/gtest.h>

#include <string>

#include "faulty_io.h"
#include "screens/screen_fixture.h"
#include "setup/setup_dialogs.h"
#include "records/setup_record.h"
#include "common/cp437.h"

namespace brax::testing {
namespace {

using namespace setup_fields;

// Copies the record's whole byte array into a string, so it can be compared byte for byte with
// what read_bytes returns from the file, zero bytes included.
std::string bytes_of(const SetupRecord& r) { return std::string(r.bytes.begin(), r.bytes.end()); }

// A record with every byte in use: owner, device, serial fields and high
// bytes in both reserved ranges.
SetupRecord full_record() {
  SetupRecord r;
  // Every byte first gets 0x80 + i % 64: byte 0 is 0x80, byte 63 is 0xBF and byte 64 wraps back to
  // 0x80. Bytes that no set_text below overwrites keep these high values, so a save that rewrote
  // the whole record would show up as a difference.
  for (int i = 0; i < SetupRecord::kLength; ++i) r.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x80 + i % 64);
  r.set_text(kOwnerName, "Old Owner");
  r.set_text(kAddress, "1 Old Road");
  r.set_text(kCity, "Oldtown");
  r.set_text(kState, "OK");
  r.set_text(kZip, "73000-1234");
  r.set_text(kPhone, "405-555-0000");
  // The device string is the one the serial fields below would build (port, baud, parity, data
  // bits, stop bits), so the record holds matching values.
  r.set_text(kPrinterDevice, "COM1:9600,N,8,1");
  r.set_text(kSerialPort, "COM1:");
  r.set_text(kSerialBaud, "9600");
  r.set_text(kSerialParity, "N");
  r.set_text(kSerialDataBits, "8");
  r.set_text(kSerialStopBits, "1");
  return r;
}

// Adds cell readers for the two dialog windows, a reader for the setup file and a script step that
// empties the current field.
class SetupDialogsTest : public ScreenTest {
 protected:
  // Screen cells of the owner window (interior rows 6-19, columns 11-67)
  // and of the serial window (rows 6-12, columns 4-70).
  std::string owner_at(int row, int col, int len) const { return at(5 + row, 10 + col, len); }
  // The serial window's row 0 is screen row 5 and its column 0 is screen column 3: serial_at(3, 1,
  // 5) reads row 8, columns 4 to 8.
  std::string serial_at(int row, int col, int len) const { return at(5 + row, 3 + col, len); }
  std::string setup_file() const { return read_bytes(kSetupFileName); }
  // clear_field queues End and then n backspaces. The default of 40 covers the widest owner field
  // (a 40-character address, as the test below stores). n must be at least the length of the text
  // in the field, or some of it stays.
  void clear_field(int n = 40) {
    term.key(kKeyEnd);  // a text wider than its field is entered at its start
    for (int i = 0; i < n; ++i) term.key(kKeyBackspace);
  }
};

TEST_F(SetupDialogsTest, OwnerDialogWithoutSetupFileShowsEmptyFieldsAndLeavesAnEmptyFile) {
  // The check stands in the script before the Esc, so it sees the dialog as first drawn, with no
  // input read yet.
  term.then([&] {
        EXPECT_EQ(owner_at(0, 15, 29), " Fire Arms Owner Information ");
        // Screen cell (5, 24) is window row 0, column 14, one cell left of the caption, which
        // starts at column 15.
        EXPECT_EQ(term.screen().at(5, 24).ch, glyph::kH2);  // the border runs on before the caption
        EXPECT_EQ(owner_at(2, 1, 13), "Organization:");
        EXPECT_EQ(owner_at(5, 2, 8), "Address:");
        EXPECT_EQ(owner_at(8, 2, 5), "City:");
        EXPECT_EQ(owner_at(8, 32, 6), "State:");
        EXPECT_EQ(owner_at(8, 43, 4), "Zip:");
        EXPECT_EQ(owner_at(11, 2, 4), "Ph#:");
        EXPECT_EQ(owner_at(11, 21, 17), "< Printer Port: >");
        EXPECT_EQ(owner_at(14, 2, 8), "< Save >");
        EXPECT_EQ(owner_at(14, 26, 8), "< Help >");
        EXPECT_EQ(owner_at(14, 48, 10), "< Cancel >");
        // Boxes one row above and below each field, and the device box.
        EXPECT_EQ(term.screen().at(5 + 1, 10 + 14).ch, glyph::kTL1);
        EXPECT_EQ(term.screen().at(5 + 3, 10 + 56).ch, glyph::kBR1);
        EXPECT_EQ(term.screen().at(5 + 7, 10 + 38).ch, glyph::kTL1);
        EXPECT_EQ(term.screen().at(5 + 12, 10 + 20).ch, glyph::kBR1);
        EXPECT_EQ(term.screen().at(5 + 10, 10 + 38).ch, glyph::kTL1);
        EXPECT_EQ(term.screen().at(5 + 12, 10 + 56).ch, glyph::kBR1);
        EXPECT_EQ(term.screen().at(5 + 13, 10).ch, glyph::kTeeLeft21);  // separator at row 13
        EXPECT_EQ(owner_at(2, 15, 40), std::string(40, ' '));
        // Row 7, column 25 is owner cell (2, 15): the start of the Organization field.
        EXPECT_EQ(term.cursor().row, 7);  // in field 1
        EXPECT_EQ(term.cursor().col, 25);
      })
      .key(kKeyEsc);
  // Esc without a stored file still leaves a SETUP.INF behind, zero bytes long, and the window is
  // erased when the dialog returns.
  ASSERT_TRUE(run(edit_owner_information));
  EXPECT_TRUE(file_exists(kSetupFileName));
  EXPECT_EQ(setup_file(), "");
  EXPECT_FALSE(term.shows("Fire Arms Owner Information"));
}

TEST_F(SetupDialogsTest, OwnerDialogShowsTheStoredValuesAndDevice) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  term.then([&] {
        EXPECT_EQ(owner_at(2, 15, 10), "Old Owner ");
        // The stored ten do not fit the six cells: the field shows their
        // start and an arrow for the rest.
        EXPECT_EQ(owner_at(8, 48, 6), "73000" + std::string(1, static_cast<char>(glyph::kRight)));
        EXPECT_EQ(owner_at(11, 39, 15), "COM1:9600,N,8,1");
      })
      .click_on("< Cancel >");
  ASSERT_TRUE(run(edit_owner_information));
  EXPECT_EQ(setup_file(), bytes_of(full_record()));
}

TEST_F(SetupDialogsTest, SaveStoresTheSixFieldsAndKeepsEverythingElse) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  // Each field is emptied before it is typed into, because stored text would otherwise stay in
  // front of the new text.
  clear_field();
  term.type(std::string(39, 'N'))  // 39 typed, 35 stored
      .key('X')                     // a 40th does not go in
      .key(kKeyTab);
  clear_field();
  // Enter moves to the next field as Tab does, which puts "Newville" into City.
  term.type("22 New Street").key(kKeyEnter);
  clear_field();
  term.type("Newville").key(kKeyTab);
  clear_field();
  term.type("TX").key(kKeyTab);
  clear_field();
  // Only "12345" goes in; the remaining digits and the X are refused because the field is full.
  term.type("1234567890X").key(kKeyTab);  // once cleared, the five typing takes
  clear_field();
  term.type("214-555-1212").click_on("< Save >");
  ASSERT_TRUE(run(edit_owner_information));

  // The test starts from full_record, so the printer device, the serial fields and every high
  // reserved byte must come back unchanged; only the six owner fields differ.
  SetupRecord expected = full_record();
  expected.set_text(kOwnerName, std::string(35, 'N'));
  expected.set_text(kAddress, "22 New Street");
  expected.set_text(kCity, "Newville");
  expected.set_text(kState, "TX");
  expected.set_text(kZip, "12345");
  expected.set_text(kPhone, "214-555-1212");
  EXPECT_EQ(setup_file(), bytes_of(expected));
  EXPECT_FALSE(term.shows("Fire Arms Owner Information"));
}

TEST_F(SetupDialogsTest, EmptyNameIsRefused) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  clear_field();
  // The Tab takes the cursor off the emptied name, and " more" is appended to the stored address.
  // That edit must not reach the file either, because the save is refused.
  term.key(kKeyTab).type(" more").click_on("< Save >")
      .then([&] {
        EXPECT_FALSE(term.shows("Fire Arms Owner Information"));  // the dialog closed first
        // The alert is 31 cells wide and starts at column 25, so the 23-character message starts
        // at 25 + (31 - 23) / 2 = 29.
        EXPECT_EQ(at(10, 25 + (31 - 23) / 2, 23), "No name, can not save !");
      })
      .key(kKeyEnter);
  ASSERT_TRUE(run(edit_owner_information));
  EXPECT_EQ(setup_file(), bytes_of(full_record()));
}

TEST_F(SetupDialogsTest, FieldsFollowTabEnterShiftTabAndClicks) {
  // BackTab in field 1 stays there, so "a" goes into Organization. Enter moves to Address ("b"),
  // Tab moves to City ("c"), and BackTab returns to Address, where "d" follows the "b".
  term.key(kKeyBackTab).type("a")  // not before field 1
      .key(kKeyEnter).type("b")
      .key(kKeyTab).type("c")
      .key(kKeyBackTab).type("d")
      .click(5 + 11, 10 + 8).type("e")  // into Ph#:
      .click(5 + 8, 10 + 40).type("f")  // into State:
      .then([&] {
        EXPECT_EQ(owner_at(2, 15, 2), "a ");
        EXPECT_EQ(owner_at(5, 15, 3), "bd ");
        EXPECT_EQ(owner_at(8, 8, 2), "c ");
        EXPECT_EQ(owner_at(11, 7, 2), "e ");
        EXPECT_EQ(owner_at(8, 39, 2), "f ");
      })
      .key(kKeyEsc);
  ASSERT_TRUE(run(edit_owner_information));
  // No file was stored, so the file stays empty, as in the first test.
  EXPECT_EQ(setup_file(), "");  // Esc writes nothing
}

TEST_F(SetupDialogsTest, HelpThenBackToTheFirstField) {
  term.key(kKeyTab).key(kKeyTab)
      .click_on("< Help >")
      .then([&] {
        // The 22-character title is centred in the 63-cell help row: (63 - 22) / 2 = 20.
        EXPECT_EQ(at(7, 7, 63).find("Organization info Help"), (63u - 22u) / 2);
        EXPECT_EQ(term.row_text(8).substr(6, 63), std::string(63, ' '));
        EXPECT_TRUE(term.shows("<Printer Port>"));
        EXPECT_TRUE(term.shows("  When all information is correct use the mouse and click    "));
      })
      .key(kKeyEnter)
      .type("Z")
      .then([&] { EXPECT_EQ(owner_at(2, 15, 2), "Z "); })
      .key(kKeyEsc);
  ASSERT_TRUE(run(edit_owner_information));
}

TEST_F(SetupDialogsTest, PrinterStepWritesTheOwnerThenReopensWithTheNewDevice) {
  term.type("Ann Oakley");
  for (const char* text : {"12 Range Road", "Dallas", "TX", "75001", "555-1234"}) term.key(kKeyTab).type(text);
  // Tab from Ph#, the last owner field, opens the port chooser instead of wrapping back to field
  // 1.
  term.key(kKeyTab)  // after Ph#: the printer step
      .then([&] {
        EXPECT_FALSE(term.shows("Fire Arms Owner Information"));
        EXPECT_TRUE(term.shows("Serial port:"));
        // The owner fields are on file before the port is chosen.
        EXPECT_EQ(setup_file().substr(0, 10), "Ann Oakley");
      })
      .click_on("LPT2:")
      .then([&] {
        EXPECT_EQ(owner_at(2, 15, 10), "Ann Oakley");
        EXPECT_EQ(owner_at(8, 8, 6), "Dallas");
        EXPECT_EQ(owner_at(11, 39, 15), "LPT2:          ");
        EXPECT_EQ(term.cursor().row, 7);
      })
      .click_on("< Cancel >");
  ASSERT_TRUE(run(edit_owner_information));

  // The test starts from a default SetupRecord, because no file existed before the test.
  SetupRecord expected;
  expected.set_text(kOwnerName, "Ann Oakley");
  expected.set_text(kAddress, "12 Range Road");
  expected.set_text(kCity, "Dallas");
  expected.set_text(kState, "TX");
  expected.set_text(kZip, "75001");
  expected.set_text(kPhone, "555-1234");
  expected.set_text(kPrinterDevice, "LPT2:");
  EXPECT_EQ(setup_file(), bytes_of(expected));
}

TEST_F(SetupDialogsTest, PrinterButtonWithEmptyNameStillOffersThePorts) {
  // The button opens the port list even with an empty name. The Esc on the list returns to the
  // owner dialog without writing anything, so the file stays empty.
  term.click_on("< Printer Port: >").then([&] { EXPECT_TRUE(term.shows("LPT1:")); }).key(kKeyEsc)
      .then([&] { EXPECT_TRUE(term.shows("Fire Arms Owner Information")); })
      .key(kKeyEsc);
  ASSERT_TRUE(run(edit_owner_information));
  EXPECT_EQ(setup_file(), "");
}

TEST_F(SetupDialogsTest, ChoosingLpt1WithoutSetupFileWritesOneRecord) {
  term.then([&] {
        EXPECT_TRUE(term.shows("LPT1:"));
        EXPECT_TRUE(term.shows("LPT2:"));
        EXPECT_TRUE(term.shows("Serial port:"));
      })
      .key(kKeyEnter);
  ASSERT_TRUE(run(choose_printer_port));
  // The 196-byte record: 154 zero bytes, then the device blank-padded to 15 at offset 154, then 27
  // zero bytes for the serial fields.
  EXPECT_EQ(setup_file(), std::string(154, '\0') + "LPT1:          " + std::string(27, '\0'));
}

TEST_F(SetupDialogsTest, ChoosingAPortKeepsTheOwnerFields) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  // Down moves to the second entry, LPT2:.
  term.key(kKeyDown).key(kKeyEnter);
  ASSERT_TRUE(run(choose_printer_port));
  SetupRecord expected = full_record();
  expected.set_text(kPrinterDevice, "LPT2:");
  EXPECT_EQ(setup_file(), bytes_of(expected));
}

TEST_F(SetupDialogsTest, CancellingThePortListWritesNothing) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  term.key(kKeyDown).key(kKeyEsc);
  // Esc leaves the list. The second run leaves it with the Cancel button, and neither run writes.
  ASSERT_TRUE(run(choose_printer_port));
  term.click_on("Cancel");
  ASSERT_TRUE(run(choose_printer_port));
  EXPECT_EQ(setup_file(), bytes_of(full_record()));
}

TEST_F(SetupDialogsTest, SerialDialogLayoutAndStoredValues) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  // Clicking "Serial port:" in the port list opens the serial dialog filled from the stored
  // record.
  term.click_on("Serial port:")
      .then([&] {
        EXPECT_EQ(serial_at(0, 23, 22), " Serial port settings ");
        EXPECT_EQ(serial_at(3, 1, 5), "Port:");
        EXPECT_EQ(serial_at(3, 14, 5), "Baud:");
        EXPECT_EQ(serial_at(3, 26, 7), "Parity:");
        EXPECT_EQ(serial_at(3, 37, 11), "#Data Bits:");
        EXPECT_EQ(serial_at(3, 52, 11), "#Stop Bits:");
        EXPECT_EQ(serial_at(3, 7, 6), "COM1: ");
        EXPECT_EQ(serial_at(3, 20, 5), "9600 ");
        EXPECT_EQ(serial_at(3, 34, 2), "N ");
        EXPECT_EQ(serial_at(3, 49, 2), "8 ");
        EXPECT_EQ(serial_at(3, 64, 2), "1 ");
        EXPECT_EQ(term.screen().at(5 + 2, 3 + 63).ch, glyph::kTL1);
        EXPECT_EQ(term.screen().at(5 + 4, 3 + 66).ch, glyph::kBR1);
        EXPECT_EQ(term.screen().at(5 + 6, 3).ch, glyph::kTeeLeft21);
        EXPECT_EQ(serial_at(7, 2, 8), "< Save >");
        EXPECT_EQ(serial_at(7, 30, 10), "< Cancel >");
        EXPECT_EQ(serial_at(7, 58, 8), "< Help >");
      })
      .key(kKeyEsc);
  // The single Esc ends both the serial dialog and the port chooser that opened it.
  ASSERT_TRUE(run(choose_printer_port));
  EXPECT_EQ(setup_file(), bytes_of(full_record()));
}

TEST_F(SetupDialogsTest, SerialSaveBuildsTheDeviceStringAndKeepsTheOwner) {
  struct Case {
    const char *port, *baud, *parity, *data, *stop, *device;
  };
  const Case cases[] = {
      {"COM2:", "1200", "E", "7", "2", "COM2:1200,E,7,2"},
      {"COM1:", "300", "N", "8", "1", "COM1:300 ,N,8,1"},
      {"COM3:", "19200", "O", "8", "1", "COM3:1920,O,8,1"},  // five digits keep four
  };
  for (const auto& c : cases) {
    write_bytes(kSetupFileName, bytes_of(full_record()));
    term.click_on("Serial port:");
    // Six backspaces are enough to empty every serial field. The Tab after the fifth value wraps
    // back to Port before Save is clicked.
    for (const char* text : {c.port, c.baud, c.parity, c.data, c.stop}) {
      clear_field(6);
      term.type(text).key(kKeyTab);
    }
    term.click_on("< Save >");
    ASSERT_TRUE(run(choose_printer_port)) << c.device;
    SetupRecord expected = full_record();
    expected.set_text(kSerialPort, c.port);
    expected.set_text(kSerialBaud, c.baud);
    expected.set_text(kSerialParity, c.parity);
    expected.set_text(kSerialDataBits, c.data);
    expected.set_text(kSerialStopBits, c.stop);
    expected.set_text(kPrinterDevice, c.device);
    EXPECT_EQ(setup_file(), bytes_of(expected)) << c.device;
  }
}

TEST_F(SetupDialogsTest, SerialFieldsWrapAndAcceptNoMoreThanTheirLength) {
  // Each serial field takes only as many characters as its width: "XY" and the fifth baud digit
  // are refused.
  term.type("COM4:XY")  // five fit the port field, as the record keeps
      .key(kKeyTab).type("24000")  // four fit the baud field
      .key(kKeyEnter).type("EO")
      .key(kKeyTab).key(kKeyTab).key(kKeyTab)  // past Stop Bits back to Port
      .key(kKeyBackTab).key(kKeyBackTab).type("?")  // not before the first field, which is full
      .then([&] {
        // The edit fields are read by number, 1 for Port and 2 for Baud, rather than from the
        // screen cells.
        EXPECT_EQ(app.ui.read_edit_field(1), "COM4:");
        EXPECT_EQ(app.ui.read_edit_field(2), "2400");
        EXPECT_EQ(serial_at(3, 34, 2), "E ");
      })
      .click(5 + 3, 3 + 49).type("8")
      .click(5 + 3, 3 + 64).type("1")
      .click_on("< Save >");
  ASSERT_TRUE(run(edit_serial_settings));
  const std::string file = setup_file();
  // The device string goes to offset 154; the five serial fields follow at offset 169, packed
  // without separators: 5 + 4 + 1 + 1 + 1 = 12 bytes.
  EXPECT_EQ(file.substr(154, 15), "COM4:2400,E,8,1");
  EXPECT_EQ(file.substr(169, 12), "COM4:2400E81");
}

TEST_F(SetupDialogsTest, SerialSaveWithoutPortIsRefused) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  clear_field(6);
  // A port of three blanks counts as empty and is refused with the same alert as an empty owner
  // name.
  term.type("   ").key(kKeyTab);
  clear_field(6);
  term.type("4800").click_on("< Save >")
      .then([&] {
        EXPECT_FALSE(term.shows("Serial port settings"));
        EXPECT_TRUE(term.shows("No name, can not save !"));
      })
      .key(kKeyEnter);
  ASSERT_TRUE(run(edit_serial_settings));
  EXPECT_EQ(setup_file(), bytes_of(full_record()));
}

TEST_F(SetupDialogsTest, SerialHelpThenBackToThePort) {
  term.key(kKeyTab).key(kKeyTab)
      .click_on("< Help >")
      .then([&] {
        // The 21-character title is centred in the 61-cell row: (61 - 21) / 2 = 20.
        EXPECT_EQ(at(7, 9, 61).find("    Serial port setup"), (61u - 21u) / 2);
        EXPECT_TRUE(term.shows("9600,n,8,1"));
        EXPECT_TRUE(term.shows("When all information is entered use the mouse and click"));
      })
      .key(kKeyEnter)
      .type("C")
      .then([&] { EXPECT_EQ(serial_at(3, 7, 2), "C "); })
      .click_on("< Cancel >");
  ASSERT_TRUE(run(edit_serial_settings));
  // Cancel without a stored file still leaves an empty SETUP.INF.
  EXPECT_EQ(setup_file(), "");
}

TEST_F(SetupDialogsTest, OddSetupFilesOpenAndSaveCleanly) {
  const std::string cases[] = {
      "Short",                            // missing bytes are zero
      std::string(196, '\0'),             // all zero
      std::string(196, '\xFF'),           // all above 127
      std::string(196, 'x') + "EXTRA",    // longer than one record
  };
  for (const std::string& stored : cases) {
    write_bytes(kSetupFileName, stored);
    // The two Escs close one dialog each, and neither run may change a byte, including bytes
    // beyond the first 196.
    term.key(kKeyEsc).key(kKeyEsc);
    ASSERT_TRUE(run(edit_owner_information));
    ASSERT_TRUE(run(edit_serial_settings));
    EXPECT_EQ(setup_file(), stored);

    clear_field();
    term.type("Owner").click_on("< Save >");
    ASSERT_TRUE(run(edit_owner_information));
    // Expected for "Short": its five bytes, then zeros up to 196, then the name slot replaced by
    // "Owner" blank-padded to 35. Only the first 196 bytes of the file are compared.
    std::string expected = stored.substr(0, 196);
    expected.resize(196, '\0');
    expected.replace(0, 35, "Owner" + std::string(30, ' '));
    // A whole stored record keeps the bytes of the fields left alone; a
    // short file held no record, so its fields are written blank-padded.
    if (stored.size() < 196)
      for (const FieldSpec& field : {kAddress, kCity, kState, kZip, kPhone})
        expected.replace(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width),
                         static_cast<std::size_t>(field.width), ' ');
    // The first eight stored bytes label which case failed.
    EXPECT_EQ(setup_file().substr(0, 196), expected) << stored.substr(0, 8);
  }
}

}  // namespace
}  // namespace brax::testing

namespace brax::testing {
namespace {

// Save without an edit writes back the bytes read: a ZIP+4, a 40-character
// address, zero bytes inside and after texts.
TEST_F(SetupDialogsTest, OwnerSaveWithoutAnEditKeepsEveryByte) {
  // long_texts fills Address and Organization to their full widths, so no padding follows them.
  // zero_bytes puts a zero inside the City text and on the last of Phone's 12 characters.
  SetupRecord long_texts = full_record();
  long_texts.set_text(kAddress, std::string(40, 'A'));
  long_texts.set_text(kOwnerName, std::string(35, 'N'));
  SetupRecord zero_bytes = full_record();
  zero_bytes.bytes[static_cast<std::size_t>(kCity.offset) + 3] = 0;
  zero_bytes.bytes[static_cast<std::size_t>(kPhone.offset) + 11] = 0;
  for (const SetupRecord& stored : {full_record(), long_texts, zero_bytes}) {
    write_bytes(kSetupFileName, bytes_of(stored));
    term.click_on("< Save >");
    ASSERT_TRUE(run(edit_owner_information));
    EXPECT_EQ(setup_file(), bytes_of(stored));
    term.click_on("< Save >");
    ASSERT_TRUE(run(edit_serial_settings));
    SetupRecord serial_saved = stored;
    // The serial save rewrites only the device, built from the stored serial fields; every other
    // byte, the odd ones included, must stay as read.
    serial_saved.set_text(kPrinterDevice, serial_device_string(stored));
    EXPECT_EQ(setup_file(), bytes_of(serial_saved));
  }
}

TEST_F(SetupDialogsTest, AFailedSaveKeepsTheDialogAndTheFile) {
  write_bytes(kSetupFileName, bytes_of(full_record()));
  ReadOnlyMediaIo media;
  // The files object now goes through the read-only media, so the save fails when it writes.
  app.files.use_io(media);
  clear_field();
  term.type("New Owner")
      .click_on("< Save >")
      .then([&] { EXPECT_TRUE(term.shows("Could not save to SETUP.INF: read-only file system")); })
      .key(kKeyEnter)
      .then([&] { EXPECT_EQ(owner_at(2, 15, 10), "New Owner "); })
      .click_on("< Cancel >");
  ASSERT_TRUE(run(edit_owner_information));
  // Cancel then writes nothing, and the failed save left the record whole.
  EXPECT_EQ(setup_file(), bytes_of(full_record()));
}

}  // namespace
}  // namespace brax::testing
