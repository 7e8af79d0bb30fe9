#pragma once
// Rows of a CSV file as brax-export writes it and as spreadsheets save it:
// with or without a UTF-8 byte-order mark, lines ended by CR LF or LF,
// fields quoted or bare, separated by commas or semicolons (whichever the
// header row uses outside quotes). Read through a fixed buffer, so a file
// of any size takes the same memory.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace brax {

class CsvReader {
 public:
  // Raises the run-time error when the file cannot be opened.
  explicit CsvReader(const std::string& path);

  // The next row into `cells`: false at the end of the file. A quoted
  // field may hold separators, quotes ("" for one) and line ends.
  bool next(std::vector<std::string>& cells);
  // The line the last row began on, from 1.
  std::int64_t line() const { return row_line_; }
  // Bytes read so far, for the progress line.
  std::int64_t consumed() const { return consumed_; }
  char separator() const { return separator_; }
  // Whether the last row's quotes did not pair up (a quote left open at the
  // end of the file, a quote inside a bare field or after a closing one).
  bool malformed() const { return malformed_; }

 private:
  int get();
  int peek();
  void refill();

  std::ifstream in_;
  std::vector<char> buffer_;
  std::size_t at_ = 0, end_ = 0;
  bool eof_ = false;
  std::int64_t consumed_ = 0;
  std::int64_t line_ = 1, row_line_ = 1;
  char separator_ = ',';
  std::array<bool, 256> special_{};  // the bytes that end a run of plain ones
  bool started_ = false;
  bool malformed_ = false;
};

}  // namespace brax
