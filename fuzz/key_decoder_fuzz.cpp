// Random terminal input through the key decoder: it must not crash, give
// only events the toolbox knows, and give the same events however the
// bytes are split across reads.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool known(const brax::InputEvent& ev) {
  using Type = brax::InputEvent::Type;
  if (ev.type == Type::Key) {
    const int k = ev.key;
    return (k >= 1 && k <= 255) || (k >= brax::kKeyEnter && k <= brax::kKeyUntypable) ||
           (k >= brax::kKeyF1 && k < brax::kKeyF1 + 12) || (k >= brax::kKeyAltA && k < brax::kKeyAltA + 26) ||
           (k >= brax::kKeyCtrlA && k < brax::kKeyCtrlA + 26);
  }
  return ev.type != Type::Terminate && ev.row >= 1 && ev.col >= 1 && ev.key == brax::kKeyNone;
}

bool same(const std::vector<brax::InputEvent>& a, const std::vector<brax::InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].key != b[i].key || a[i].row != b[i].row || a[i].col != b[i].col) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the split: every (seed % 7 + 1) bytes a new read.
  const std::size_t step = data[0] % 7 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  brax::KeyDecoder whole;
  std::vector<brax::InputEvent> a;
  whole.feed(bytes, a);
  whole.expire(a);
  check(!whole.waiting());

  brax::KeyDecoder split;
  std::vector<brax::InputEvent> b;
  for (std::size_t at = 0; at < bytes.size(); at += step) split.feed(bytes.substr(at, step), b);
  split.expire(b);

  check(same(a, b));
  for (const auto& ev : a) check(known(ev));
  return 0;
}
