#pragma once
// A private data folder and export folder for the export tests, a reader
// of what the export wrote, and a CSV parser of the test's own (RFC 4180,
// strict), so the export is read back by code that does not share its
// writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "export/run_export.h"

namespace brax::testing {

using CsvTable = std::vector<std::vector<std::string>>;

// Parses `text` strictly: an optional UTF-8 byte-order mark, fields quoted
// or bare, "" for a quote inside quotes, every row ended by CR LF. A
// malformed file fails the test that reads it.
inline CsvTable parse_csv(std::string_view text) {
  CsvTable rows;
  std::size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  std::vector<std::string> row;
  std::string field;
  while (i < text.size()) {
    field.clear();
    if (text[i] == '"') {
      ++i;
      for (;;) {
        if (i >= text.size()) {
          ADD_FAILURE() << "unterminated quoted field";
          return rows;
        }
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n' && text[i] != '"')
        field += text[i++];
    }
    row.push_back(field);
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (text.substr(i, 2) != "\r\n") {
      ADD_FAILURE() << "row " << rows.size() + 1 << " not ended by CR LF at byte " << i;
      return rows;
    }
    i += 2;
    rows.push_back(std::move(row));
    row.clear();
  }
  return rows;
}

class ExportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "export-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = root_ / "data";
    out_ = root_ / "out";
    std::filesystem::create_directory(data_);
  }
  void TearDown() override {
    std::filesystem::permissions(data_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(root_);
  }

  std::string data(std::string_view name) const { return (data_ / name).string(); }
  void put(std::string_view name, const std::string& bytes) const {
    std::ofstream file(data(name), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string exported(std::string_view name) const { return read_file(out_ / name); }
  CsvTable exported_csv(std::string_view name) const { return parse_csv(exported(name)); }

  // Runs the export of the data folder into out/; keeps what it said.
  int export_folder(ExportFormat format = ExportFormat::kCsv) {
    ExportOptions options;
    options.format = format;
    options.out_dir = out_.string();
    options.data_folder = data_.string();
    said_.str("");
    errors_.str("");
    return run_export(options, said_, errors_, false);
  }
  int check_folder() {
    said_.str("");
    errors_.str("");
    return run_check(data_.string(), said_, errors_, false);
  }

  // Every file of the data folder with its bytes, to show nothing changed.
  std::vector<std::pair<std::string, std::string>> snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(data_))
      files.emplace_back(entry.path().filename().string(),
                         entry.is_regular_file() ? read_file(entry.path()) : std::string("<not a file>"));
    std::sort(files.begin(), files.end());
    return files;
  }

  std::filesystem::path root_, data_, out_;
  std::ostringstream said_, errors_;
};

}  // namespace brax::testing
