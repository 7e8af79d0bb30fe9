// The CSV and JSON row writers and the conversions of stored values, on
// small fixtures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/csv_writer.h"
#include "export/export_fixture.h"
#include "export/export_text.h"
#include "export/json_writer.h"

namespace brax {
namespace {

using testing::ExportFolder;

// Each call of written writes one table to root_/table and returns its bytes.
class RowWriterTest : public ExportFolder {
 protected:
  // The bytes a writer puts in a file for one header and the given rows.
  template <class Writer, class... Args>
  std::string written(const std::vector<std::string>& titles, const std::vector<std::vector<TableCell>>& rows,
                      Args&&... args) {
    const std::string path = (root_ / "table").string();
    // Removed first so the bytes read back come only from this call.
    std::filesystem::remove(path);
    OutputFile file(path);
    // Extra arguments go to the writer's constructor, such as the JSON array name "things".
    Writer writer(file, std::forward<Args>(args)...);
    std::vector<std::string> keys;
    // Keys are made from the titles with json_key, as an export would make them, e.g. "Serial
    // number" gives "serial_number".
    for (const std::string& t : titles) keys.push_back(json_key(t));
    std::vector<Column> columns;
    for (std::size_t i = 0; i < titles.size(); ++i) columns.push_back({titles[i], keys[i], ColumnValue::kField});
    writer.begin(columns);
    for (const auto& row : rows) writer.row(row);
    writer.finish();
    // The file is closed before it is read, so its contents are complete.
    file.close();
    return read_file(path);
  }
};

TableCell text(std::string_view v) {
  TableCell c;
  c.set_text(v);
  return c;
}
// Amounts are kept in ten-thousandths: 12505000 is 1250.5.
TableCell amount(std::int64_t ten_thousandths) {
  TableCell c;
  c.set_amount(Money{ten_thousandths});
  return c;
}
TableCell integer(std::int64_t v) {
  TableCell c;
  c.set_integer(v);
  return c;
}
TableCell flag(bool v) {
  TableCell c;
  c.set_flag(v);
  return c;
}

// Every text is quoted, even with no comma or quote in it; a quote is doubled and line breaks stay
// inside the quotes; each file starts with the UTF-8 byte order mark EF BB BF and ends each line
// with CR LF.
TEST_F(RowWriterTest, CsvQuotesEveryTextAndDoublesItsQuotes) {
  const struct {
    const char* stored;
    const char* csv;
  } cases[] = {
      {"plain", "\"plain\""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\nonly", "\"lf\nonly\""},
      {"", "\"\""},
      {" lead and trail ", "\" lead and trail \""},
  };
  for (const auto& c : cases) {
    const std::string csv = written<CsvWriter>({"T"}, {{text(c.stored)}});
    EXPECT_EQ(csv, std::string("\xEF\xBB\xBF\"T\"\r\n") + c.csv + "\r\n") << c.stored;
    // And the test's own parser gets the text back.
    EXPECT_EQ(testing::parse_csv(csv), (testing::CsvTable{{"T"}, {c.stored}})) << c.stored;
  }
}

// Amounts are printed as exact decimals without trailing zeros: -2500 gives -0.25, 1 gives 0.0001,
// 10000000000 gives 1000000, and INT64_MIN gives -922337203685477.5808; flags are the quoted texts
// "yes" and "no".
TEST_F(RowWriterTest, CsvWritesNumbersAndAmountsBareAndFlagsAsTexts) {
  EXPECT_EQ(written<CsvWriter>({"A", "B", "C", "D", "E", "F"},
                               {{amount(12505000), amount(0), amount(-2500), amount(1), integer(-7), flag(true)},
                                {amount(INT64_MIN), amount(INT64_MAX), amount(10000000000), amount(5000),
                                 integer(2147483647), flag(false)}}),
            "\xEF\xBB\xBF\"A\",\"B\",\"C\",\"D\",\"E\",\"F\"\r\n"
            "1250.5,0,-0.25,0.0001,-7,\"yes\"\r\n"
            "-922337203685477.5808,922337203685477.5807,1000000,0.5,2147483647,\"no\"\r\n");
}

// The document is one object whose named array holds one object per row, keyed by json_key of each
// title.
TEST_F(RowWriterTest, JsonRowsAreObjectsKeyedByColumn) {
  const std::string json =
      written<JsonWriter>({"Serial number", "Trim-to length", "Cost", "Big", "Count", "Deleted"},
                          {{text("a\"b\\c"), text("\u00e9"), amount(12505000), amount(INT64_MAX), integer(3), flag(true)},
                           {text(""), text("x"), amount(30000), amount(-1), integer(0), flag(false)}},
                          "things");
  const auto parsed = nlohmann::json::parse(json);
  ASSERT_EQ(parsed["things"].size(), 2u);
  const auto& first = parsed["things"][0];
  EXPECT_EQ(first["serial_number"], "a\"b\\c");
  EXPECT_EQ(first["trim_to_length"], "\u00e9");
  EXPECT_EQ(first["cost"].dump(), "1250.5");
  // Too many digits for a double: still a number, its exact decimal in the text.
  EXPECT_TRUE(first["big"].is_number());
  // The raw text is searched, because the parsed double cannot hold all 19 digits.
  EXPECT_NE(json.find("\"big\": 922337203685477.5807,"), std::string::npos) << json;
  EXPECT_EQ(first["count"], 3);
  EXPECT_EQ(first["deleted"], true);
  EXPECT_EQ(parsed["things"][1]["cost"].dump(), "3");
  EXPECT_EQ(parsed["things"][1]["big"].dump(), "-0.0001");
  // With no rows the array is empty: {"none": []} and a newline.
  EXPECT_EQ(written<JsonWriter>({"A"}, {}, "none"), "{\"none\": []}\n");
}

// Every amount is a JSON number with its exact decimal digits, whatever
// its length: never a string for some rows and a number for others.
TEST_F(RowWriterTest, JsonAmountsAreNumbersWithTheirExactDigits) {
  // The exact layout is checked: each row on its own line, indented by two spaces.
  const struct {
    std::int64_t ten_thousandths;
    const char* text;
  } cases[] = {
      {123456789012345, "12345678901.2345"},        // 15 significant digits
      {1234567890123456, "123456789012.3456"},      // 16
      {INT64_MAX, "922337203685477.5807"},          // 19
      {INT64_MIN, "-922337203685477.5808"},
      {-2500, "-0.25"},
      {0, "0"},
      {10000000000000, "1000000000"},
  };
  for (const auto& c : cases) {
    const std::string json = written<JsonWriter>({"Cost"}, {{amount(c.ten_thousandths)}}, "things");
    EXPECT_EQ(json, std::string("{\"things\": [\n  {\"cost\": ") + c.text + "}\n]}\n");
    EXPECT_TRUE(nlohmann::json::parse(json)["things"][0]["cost"].is_number()) << c.text;
  }
}

// Two-digit years 00 to 29 fall in the 2000s and 30 to 99 in the 1900s; month/day/year and
// year-month-day are taken with unpadded parts; impossible dates such as 2/29/1900 or 4/31/99,
// three-digit years and mixed separators give an empty text.
TEST(ExportText, IsoDatesOfTypedDates) {
  const struct {
    const char* typed;
    const char* iso;
  } cases[] = {
      {"1/2/1990", "1990-01-02"},  {"01/02/95", "1995-01-02"},  {"12/31/29", "2029-12-31"},
      {"1/1/30", "1930-01-01"},    {"1/1/00", "2000-01-01"},    {"2018-11-05", "2018-11-05"},
      {"2018-1-5", "2018-01-05"},  {"2/29/2000", "2000-02-29"}, {"2/29/1900", ""},
      {"2/29/24", "2024-02-29"},   {"2/30/2020", ""},           {"13/1/2020", ""},
      {"0/1/2020", ""},            {"2018", ""},                {"11/2020", ""},
      {"", ""},                    {"1/2/195", ""},             {"1/2/95x", ""},
      {"a/b/cd", ""},              {"1-2-95", ""},              {"4/31/99", ""},
      {"1//95", ""},               {"123/1/95", ""},            {"2018/11/05", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(iso_date(c.typed), c.iso) << c.typed;
}

// The key is the file name without .RNG, with %XX hex bytes decoded through code page 437: %2F
// gives "/"; a % not followed by two hex digits is kept as it is.
TEST(ExportText, RangeNoteKeysFromFileNames) {
  EXPECT_EQ(range_note_key("94-11-A.RNG"), "94-11-A");
  EXPECT_EQ(range_note_key("94%2F11.RNG"), "94/11");
  EXPECT_EQ(range_note_key("Caf%82.RNG"), "Caf\u00e9");  // code page 437
  EXPECT_EQ(range_note_key("AB%00CD.RNG"), "AB");        // a zero byte ends a key, as on the screens
  EXPECT_EQ(range_note_key("50%.RNG"), "50%");
}

// Trailing spaces are trimmed but inner ones kept, a zero byte ends the text, and each byte is
// shown as its code page 437 character, control bytes included.
TEST(ExportText, StoredTextAsUnicode) {
  const struct {
    std::string stored;
    const char* shown;
  } cases[] = {
      {"Smith   ", "Smith"},
      {std::string("AB\0CD   ", 8), "AB"},            // a zero byte ends the text
      {std::string("\0\0\0\0", 4), ""},                // a field never written
      {"    ", ""},
      {"A  B  ", "A  B"},
      {"Caf\x82 \x9c" "5", "Caf\u00e9 \u00a35"},      // e-acute, pound sign
      {"\xb0\xdb\xf8", "\u2591\u2588\u00b0"},        // shade, block, degree
      {"\x01\x07\x7f", "\u263a\u2022\u2302"},        // control bytes as their symbols
  };
  for (const auto& c : cases) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.stored.data());
    EXPECT_EQ(field_as_utf8({bytes, c.stored.size()}), c.shown) << c.stored;
  }
}

// column_title capitalises the first letter; json_key lowercases and turns spaces and hyphens into
// underscores.
TEST(ExportText, ColumnTitlesAndJsonKeys) {
  EXPECT_EQ(column_title("serial number"), "Serial number");
  EXPECT_EQ(json_key("Serial number"), "serial_number");
  EXPECT_EQ(json_key("Trim-to length"), "trim_to_length");
  EXPECT_EQ(json_key("Make or description"), "make_or_description");
  EXPECT_EQ(json_key("date of the note"), "date_of_the_note");
}

}  // namespace
}  // namespace brax
