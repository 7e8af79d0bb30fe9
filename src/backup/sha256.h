#pragma once
// SHA-256 (FIPS 180-4), small and self-contained, so a set's manifest is
// the one `sha256sum -c` reads without another library to ship.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace brax {

class Sha256 {
 public:
  Sha256();
  void update(std::span<const std::uint8_t> data);
  // The digest; the object is spent afterwards.
  std::array<std::uint8_t, 32> finish();
  // The digest as 64 lower-case hex digits, as sha256sum prints it.
  std::string finish_hex();

 private:
  void block(const std::uint8_t* p);

  std::array<std::uint32_t, 8> h_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace brax
