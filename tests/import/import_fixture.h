/*
 * Gives each import test a scratch root holding an empty "data" folder and an "in" folder, both
 * made before the test body runs, plus helpers that write input files into "in", run the import
 * with a chosen kind, file I/O and target folder, list a folder's files with their bytes, and
 * export a folder. The import's said and error streams are members that each import call clears
 * first, so a test reads only the latest run's messages. Snapshots and export listings are sorted
 * by name, so two runs compare equal whatever order the directory yields.
 */
#pragma once
// A data folder, a folder of files to import, and runs of the import and
// the export on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "export/run_export.h"
#include "import/run_import.h"
#include "scratch_dir.h"

namespace brax::testing {

class ImportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = root_.path() / "data";
    in_ = root_.path() / "in";
    std::filesystem::create_directory(data_);
    std::filesystem::create_directory(in_);
  }

  std::string data(std::string_view name) const { return (data_ / name).string(); }
  // Binary mode keeps zero bytes and non-UTF-8 bytes as they are; a file that cannot be opened
  // reads as an empty string.
  static std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Writes a file to import; returns its path.
  std::string put_input(std::string_view name, const std::string& bytes) const {
    const std::string path = (in_ / name).string();
    // Truncating lets a test reuse a file name, as the refusal loop does, without old bytes
    // trailing the new ones.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // An empty `into` means the fixture's data folder; the nullptr stands where the backup test
  // passes make_import_backup.
  int import(const std::vector<std::string>& files, std::optional<ImportKind> kind = std::nullopt,
             FileIo& io = system_file_io(), const std::filesystem::path& into = {}) {
    ImportOptions options;
    options.files = files;
    options.kind = kind;
    options.data_folder = (into.empty() ? data_ : into).string();
    // Both streams are emptied first so each check sees only this run, even when one test imports
    // several times.
    said_.str("");
    errors_.str("");
    return run_import(options, said_, errors_, false, nullptr, io);
  }

  // Every file of a folder with its bytes.
  static std::vector<std::pair<std::string, std::string>> snapshot(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files.emplace_back(entry.path().filename().string(), read_file(entry.path()));
    // Pairs sort by name first, so equal folders give equal vectors.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Exports `folder` into `out` in `format`; the export's files.
  static std::vector<std::string> export_folder(const std::filesystem::path& folder, const std::filesystem::path& out,
                                                ExportFormat format) {
    ExportOptions options;
    options.format = format;
    options.out_dir = out.string();
    options.data_folder = folder.string();
    std::ostringstream said, errors;
    // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions returning
    // void.
    EXPECT_EQ(run_export(options, said, errors, false), kExitDone) << errors.str();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(out)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }

  ScratchDir root_{"import"};
  std::filesystem::path data_, in_;
  std::ostringstream said_, errors_;
};

}  // namespace brax::testing
