/*
 * Streams a JSON file through a fixed 64 KiB buffer into a SAX handler and hands each row object
 * to a callback as key and text pairs. Source does the reading, counting lines and bytes.
 * SourceIterator lets the parser read Source as an input range. RowHandler tracks nesting depth to
 * tell the top-level key, the list and the row objects apart, turning every scalar into text. A
 * callback returning false stops the parse without an error, while a malformed shape or parse
 * error records the line and reason in the result.
 */
#include "import/json_reader.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "common/runtime_error.h"

namespace brax {

namespace {

using Json = nlohmann::json;

// The file's bytes through a fixed buffer, counting lines as the parser
// takes them, so a row and an error can be placed.
class Source {
 public:
  // Reads the first block at once, so current() is valid right after construction unless the file
  // is empty; a failed open raises with the path.
  explicit Source(const std::string& path, std::int64_t& consumed) : buffer_(1 << 16), consumed_(consumed) {
    in_.open(path, std::ios::binary);
    if (!in_) raise_errno(errno, path);
    fill();
  }
  bool at_end() const { return at_ == end_; }
  char current() const { return buffer_[at_]; }
  // `consumed_` is the caller's counter, bumped per byte for progress. A newline raises the line
  // count only once it is passed, so line() is the line of the current byte.
  void advance() {
    if (buffer_[at_] == '\n') ++line_;
    ++consumed_;
    if (++at_ == end_) fill();
  }
  std::int64_t line() const { return line_; }

 private:
  void fill() {
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    end_ = static_cast<std::size_t>(in_.gcount());
    at_ = 0;
    // A gcount of 0 means end of file, which at_end() then reports; the read raises only when the
    // stream is bad and nothing was read.
    if (end_ == 0 && in_.bad()) throw RuntimeError(57);
  }
  std::ifstream in_;
  std::vector<char> buffer_;
  std::size_t at_ = 0, end_ = 0;
  std::int64_t line_ = 1;
  std::int64_t& consumed_;
};

// An input iterator over a Source; equal to the end iterator once the
// source is used up.
class SourceIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  SourceIterator() = default;
  explicit SourceIterator(Source* source) : source_(source) {}
  char operator*() const { return source_->current(); }
  SourceIterator& operator++() {
    source_->advance();
    return *this;
  }
  SourceIterator operator++(int) {
    SourceIterator before = *this;
    source_->advance();
    return before;
  }
  // Equality looks only at being used up: the default end iterator equals any iterator whose
  // Source has ended, which is all sax_parse compares. Copies share one Source, so the iterator is
  // single-pass.
  bool operator==(const SourceIterator& other) const { return done() == other.done(); }

 private:
  bool done() const { return source_ == nullptr || source_->at_end(); }
  Source* source_ = nullptr;
};

class RowHandler : public nlohmann::json_sax<Json> {
 public:
  RowHandler(Source& source, const std::function<bool(std::string_view)>& kind,
             const std::function<bool(const JsonRow&)>& row)
      : source_(source), kind_(kind), row_(row) {}

  JsonRowsResult result;

  bool null() override { return value(""); }
  bool boolean(bool v) override { return value(v ? "yes" : "no"); }
  bool number_integer(number_integer_t v) override { return value(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return value(std::to_string(v)); }
  // The number's text as written, e.g. 1250.5, reaches the row rather than the parsed double.
  bool number_float(number_float_t, const string_t& s) override { return value(s); }
  bool string(string_t& v) override { return value(v); }
  bool binary(binary_t&) override { return value(""); }

  // Depth counts open objects and arrays: in {"firearms": [{...}]} the outer object is depth 1,
  // the list 2 and each row 3, while in a bare list a row is depth 2.
  bool start_object(std::size_t) override {
    ++depth_;
    if (depth_ == 1 && !in_array_) return true;  // {"firearms": [...]}
    if (depth_ == row_depth()) {
      current_ = JsonRow{};
      current_.line = source_.line();
      return true;
    }
    // The first object or list met inside a row is remembered by its key so the whole row can be
    // refused; scalars deeper down are dropped in value().
    if (depth_ == row_depth() + 1 && current_.nested_key.empty()) current_.nested_key = key_;
    if (depth_ <= row_depth()) return fail("expected a list of row objects");
    return true;
  }
  bool end_object() override {
    --depth_;
    // Closing an object at row depth hands the finished row on; a false from the callback stops
    // the parse without marking an error.
    if (depth_ + 1 == row_depth()) return row_(current_) || stop();
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    if (depth_ == 1) {
      in_array_ = true;  // a bare list of rows
      return true;
    }
    if (depth_ == 2 && !in_array_) {
      in_array_ = true;
      return true;
    }
    if (depth_ == row_depth() + 1 && current_.nested_key.empty()) current_.nested_key = key_;
    if (depth_ <= row_depth()) return fail("expected a list of row objects");
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ == 1 && !in_array_) {
      // A second key at the top, as in {"a": [...], "b": [...]}, is refused; the first goes to the
      // kind callback, whose false also stops.
      if (kinds_ == 1) return fail("one list of rows per file: a second key \"" + k + "\"");
      ++kinds_;
      return kind_(k) || stop();
    }
    key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 3, column 2: ..."
    if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    return fail("not JSON: " + what);
  }

 private:
  // The depth of a row object: in {"kind": [ here ]} or [ here ].
  int row_depth() const { return kinds_ == 1 ? 3 : 2; }
  bool value(std::string text) {
    if (depth_ == row_depth()) {
      current_.fields.emplace_back(key_, std::move(text));
      return true;
    }
    if (depth_ > row_depth()) return true;  // inside a nested value, told by nested_key
    // A scalar where a row object belongs, e.g. [1, 2] or {"firearms": 5}, is an error.
    return fail("expected a list of row objects");
  }
  bool fail(std::string why) {
    result.ok = false;
    result.line = source_.line();
    result.error = std::move(why);
    return false;
  }
  // `result.ok` stays true: a stop asked for by a callback is not an error.
  bool stop() {
    stopped_ = true;
    return false;
  }

  Source& source_;
  const std::function<bool(std::string_view)>& kind_;
  const std::function<bool(const JsonRow&)>& row_;
  int depth_ = 0;
  int kinds_ = 0;
  bool in_array_ = false;
  bool stopped_ = false;
  std::string key_;
  JsonRow current_;
};

}  // namespace

JsonRowsResult read_json_rows(const std::string& path, const std::function<bool(std::string_view)>& kind,
                              const std::function<bool(const JsonRow&)>& row, std::int64_t& consumed) {
  Source source(path, consumed);
  // A byte-order mark in front is allowed, as in CSV.
  for (const char bom : {'\xEF', '\xBB', '\xBF'}) {
    if (source.at_end() || source.current() != bom) break;
    source.advance();
  }
  RowHandler handler(source, kind, row);
  // The parser reads straight from the buffered Source, so memory use does not grow with the file;
  // the result stays ok unless fail() was called.
  Json::sax_parse(SourceIterator(&source), SourceIterator(), &handler);
  return handler.result;
}

}  // namespace brax
