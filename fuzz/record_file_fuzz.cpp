// Random files of records of other lengths (the setup file's 196 among
// them): counting, single reads, the buffered reader over any range, and a
// write anywhere must agree with the bytes of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"
#include "fuzz_support.h"

using brax::fuzz::check;

namespace {

constexpr int kLengths[] = {1, 2, 3, 7, 64, 196, 220, 255, 4096};

// Record `n` as the file holds it: bytes past the end are zero.
std::vector<std::uint8_t> expected(std::string_view file, int length, std::int32_t n) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(length), 0);
  const std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length);
  for (std::size_t i = 0; i < out.size() && at + i < file.size(); ++i) out[i] = static_cast<std::uint8_t>(file[at + i]);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int length = kLengths[data[0] % std::size(kLengths)];
  const std::uint8_t first_pick = data[1], span_pick = data[2], write_pick = data[3];
  std::string bytes(brax::fuzz::as_text(data + 4, size - 4));
  brax::fuzz::put_file("RECORDS.DAT", bytes);

  brax::RecordFile file(brax::fuzz::scratch_path("RECORDS.DAT"), length, brax::FileAccess::kReadWrite, brax::fuzz::unsynced_io());
  const std::int32_t count = file.count();
  check(count == static_cast<std::int32_t>(bytes.size() / static_cast<std::size_t>(length)));
  check(file.length_in_bytes() == static_cast<std::int64_t>(bytes.size()));

  std::vector<std::uint8_t> record(static_cast<std::size_t>(length));
  for (std::int32_t n = 1; n <= count + 2; ++n) {
    file.read(n, record);
    check(record == expected(bytes, length, n));
  }

  // The buffered reader gives the same records as single reads, then stops.
  const std::int32_t first = 1 + first_pick % (count + 2);
  const std::int32_t last = first - 1 + span_pick % (count + 3);
  brax::RecordReader reader(file, first, last);
  check(reader.number() == first - 1);
  for (std::int32_t n = first; n <= last; ++n) {
    const auto got = reader.next();
    check(reader.number() == n);
    check(std::ranges::equal(got, expected(bytes, length, n)));
  }
  check(reader.next().empty());

  // A write lands whole at its place, extends the file as far as it needs
  // and changes no other record.
  const std::int32_t target = 1 + write_pick % (count + 3);
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(write_pick + i);
  file.write(target, record);
  const std::size_t end = static_cast<std::size_t>(target) * static_cast<std::size_t>(length);
  const std::size_t at = end - static_cast<std::size_t>(length);
  if (bytes.size() < at) bytes.resize(at, '\0');
  bytes.replace(at, std::min(bytes.size() - at, static_cast<std::size_t>(length)),
                std::string(record.begin(), record.end()));
  check(file.length_in_bytes() == static_cast<std::int64_t>(bytes.size()));
  check(file.count() == std::max(count, target));
  for (std::int32_t n = std::max(1, target - 1); n <= target + 1; ++n) {
    file.read(n, record);
    check(record == expected(bytes, length, n));
  }
  return 0;
}
