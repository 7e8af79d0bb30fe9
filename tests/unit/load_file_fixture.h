#pragma once
// One load file in a private temporary folder, for the load record tests:
// put() gives it any bytes, contents() reads them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace brax::testing {

class LoadFileFixture : public ::testing::Test {
 protected:
  explicit LoadFileFixture(std::string file_name) : file_name_(std::move(file_name)) {}

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "loads-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / file_name_).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void put(const std::string& data) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string file_name_;
  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace brax::testing
