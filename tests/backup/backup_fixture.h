#pragma once
// A data folder of the test's own, with helpers to write and read its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "record_bytes.h"
#include "scratch_dir.h"

namespace brax::testing {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void put(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A firearm record: make, model and serial number, the rest blanks and zeros.
inline std::string firearm_bytes(const std::string& make, const std::string& model, const std::string& serial) {
  std::string r = padded(make, 24) + padded(model, 20) + padded(serial, 20) + padded("", 20 + 4 + 10) +
                  money_bytes(0) + padded("", 23) + std::string(8, '\0') + money_bytes(0) +
                  std::string(18, '\0') + padded("", 57);
  return r;
}

inline std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The names in a folder, sorted; hidden ones too.
inline std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  if (!fs::exists(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace brax::testing
