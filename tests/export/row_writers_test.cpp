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

class RowWriterTest : public ExportFolder {
 protected:
  // The bytes a writer puts in a file for one header and the given rows.
  template <class Writer, class... Args>
  std::string written(const std::vector<std::string>& columns, const std::vector<std::vector<TableCell>>& rows,
                      Args&&... args) {
    const std::string path = (root_ / "table").string();
    std::filesystem::remove(path);
    OutputFile file(path);
    Writer writer(file, std::forward<Args>(args)...);
    writer.begin(columns);
    for (const auto& row : rows) writer.row(row);
    writer.finish();
    file.close();
    return read_file(path);
  }
};

TableCell text(std::string_view v) {
  TableCell c;
  c.set_text(v);
  return c;
}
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

TEST_F(RowWriterTest, CsvWritesNumbersAmountsAndFlagsBare) {
  EXPECT_EQ(written<CsvWriter>({"A", "B", "C", "D", "E", "F"},
                               {{amount(12505000), amount(0), amount(-2500), amount(1), integer(-7), flag(true)},
                                {amount(INT64_MIN), amount(INT64_MAX), amount(10000000000), amount(5000),
                                 integer(2147483647), flag(false)}}),
            "\xEF\xBB\xBF\"A\",\"B\",\"C\",\"D\",\"E\",\"F\"\r\n"
            "1250.5,0,-0.25,0.0001,-7,yes\r\n"
            "-922337203685477.5808,922337203685477.5807,1000000,0.5,2147483647,no\r\n");
}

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
  // Too many digits for a double: the exact decimal, as text.
  EXPECT_EQ(first["big"], "922337203685477.5807");
  EXPECT_EQ(first["count"], 3);
  EXPECT_EQ(first["deleted"], true);
  EXPECT_EQ(parsed["things"][1]["cost"].dump(), "3");
  EXPECT_EQ(parsed["things"][1]["big"].dump(), "-0.0001");
  EXPECT_EQ(written<JsonWriter>({"A"}, {}, "none"), "{\"none\": []}\n");
}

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

TEST(ExportText, ColumnTitlesAndJsonKeys) {
  EXPECT_EQ(column_title("serial number"), "Serial number");
  EXPECT_EQ(json_key("Serial number"), "serial_number");
  EXPECT_EQ(json_key("Trim-to length"), "trim_to_length");
  EXPECT_EQ(json_key("Make or description"), "make_or_description");
  EXPECT_EQ(json_key("date of the note"), "date_of_the_note");
}

}  // namespace
}  // namespace brax
