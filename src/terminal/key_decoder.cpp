#include "terminal/key_decoder.h"

#include <cwchar>

#include "common/cp437.h"
#include "common/nearest_cp437.h"

namespace brax {
namespace {

constexpr char kEsc = 0x1b;
// No key sequence is longer; anything longer is dropped as a whole.
constexpr std::size_t kMaxSequence = 32;

InputEvent key_event(int key) { return InputEvent{InputEvent::Type::Key, key, 0, 0}; }

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Modifier parameter of xterm key sequences: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
constexpr int kNoModifier = 1, kShiftOnly = 2;

enum class KeyKind { kNone, kMove, kFunction };

struct NamedKey {
  int key = kKeyNone;
  KeyKind kind = KeyKind::kNone;
};

// A navigation key takes Shift (a shifted arrow still moves); every other
// modifier, and any modifier on a function key, makes a key this program
// does not have, ignored as a whole.
int with_modifier(NamedKey k, int modifier) {
  if (k.kind == KeyKind::kNone) return kKeyNone;
  if (modifier == kNoModifier) return k.key;
  if (k.kind == KeyKind::kMove && modifier == kShiftOnly) return k.key;
  return kKeyNone;
}

// Keys named by a number before "~" (VT220, xterm, rxvt, Linux console).
NamedKey tilde_key(int n) {
  switch (n) {
    case 1: case 7: return {kKeyHome, KeyKind::kMove};
    case 2: return {kKeyInsert, KeyKind::kMove};
    case 3: return {kKeyDelete, KeyKind::kMove};
    case 4: case 8: return {kKeyEnd, KeyKind::kMove};
    case 5: return {kKeyPgUp, KeyKind::kMove};
    case 6: return {kKeyPgDn, KeyKind::kMove};
    default: break;
  }
  if (n >= 11 && n <= 15) return {key_f(n - 10), KeyKind::kFunction};
  if (n >= 17 && n <= 21) return {key_f(n - 11), KeyKind::kFunction};
  if (n == 23 || n == 24) return {key_f(n - 12), KeyKind::kFunction};
  return {};
}

// Keys named by the final letter of "ESC [" or "ESC O" sequences.
NamedKey letter_key(char final_byte) {
  switch (final_byte) {
    case 'A': return {kKeyUp, KeyKind::kMove};
    case 'B': return {kKeyDown, KeyKind::kMove};
    case 'C': return {kKeyRight, KeyKind::kMove};
    case 'D': return {kKeyLeft, KeyKind::kMove};
    case 'H': return {kKeyHome, KeyKind::kMove};
    case 'F': return {kKeyEnd, KeyKind::kMove};
    default: break;
  }
  if (final_byte >= 'P' && final_byte <= 'S') return {key_f(final_byte - 'P' + 1), KeyKind::kFunction};
  return {};
}

// Numbers of a parameter string ("1;5"); an empty one is 0.
std::vector<int> numbers_of(std::string_view params) {
  std::vector<int> out(1, 0);
  for (char c : params) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');
    } else {
      return {};  // sub-parameters or other marks: not a key form we know
    }
  }
  return out;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<InputEvent>& out) {
  held_.append(bytes);
  std::size_t at = 0;
  while (at < held_.size()) {
    const std::size_t used = decode_one(at, out);
    if (used == 0) break;
    at += used;
  }
  held_.erase(0, at);
}

void KeyDecoder::expire(std::vector<InputEvent>& out) {
  skipping_ = false;
  std::size_t at = 0;
  while (at < held_.size()) {
    const std::size_t used = decode_one(at, out);
    if (used != 0) {
      at += used;
      continue;
    }
    // What is left is one unfinished item.
    const std::string_view rest = std::string_view(held_).substr(at);
    if (rest[0] != kEsc) {
      out.push_back(key_event(kKeyUntypable));  // a cut character
    } else if (rest.size() == 1) {
      out.push_back(key_event(kKeyEsc));
    } else if (rest.size() >= 2 && rest[1] == kEsc) {
      out.push_back(key_event(kKeyEsc));  // Esc, then whatever follows decides again
      at += 1;
      continue;
    } else if (rest == "\x1bO") {
      out.push_back(key_event(key_alt('o')));  // Alt+Shift+O, not a sequence after all
    }
    break;
  }
  held_.clear();
}

std::size_t KeyDecoder::decode_one(std::size_t at, std::vector<InputEvent>& out) {
  const auto b = static_cast<unsigned char>(held_[at]);
  if (skipping_) {
    if (b >= 0x20 && b <= 0x3f) return 1;
    if (b >= 0x40 && b <= 0x7e) {
      skipping_ = false;
      return 1;
    }
    skipping_ = false;  // not part of a sequence: decode it afresh
  }
  if (b == kEsc) return decode_escape(at, out);
  if (b < 0x20 || b == 0x7f) {
    switch (b) {
      case 8: case 0x7f: out.push_back(key_event(kKeyBackspace)); break;
      case 9: out.push_back(key_event(kKeyTab)); break;
      case 10: case 13: out.push_back(key_event(kKeyEnter)); break;
      default:
        if (b >= 1 && b <= 26) out.push_back(key_event(kKeyCtrlA + b - 1));
        break;
    }
    return 1;
  }
  if (b < 0x80) {
    out.push_back(key_event(b));
    return 1;
  }
  return decode_text(at, out);
}

long KeyDecoder::char_length(std::size_t at, char32_t* ch) const {
  const std::size_t avail = held_.size() - at;
  if (text_ == Text::kLocale) {
    std::mbstate_t state{};
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, held_.data() + at, avail, &state);
    if (n == static_cast<std::size_t>(-2)) return 0;
    if (n == static_cast<std::size_t>(-1) || n == 0) return -1;
    *ch = static_cast<char32_t>(wc);
    return static_cast<long>(n);
  }
  const auto lead = static_cast<unsigned char>(held_[at]);
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // range of the second byte
  char32_t value = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    len = 2;
    value = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    len = 3;
    value = lead & 0x0f;
    if (lead == 0xe0) lo = 0xa0;
    if (lead == 0xed) hi = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    len = 4;
    value = lead & 0x07;
    if (lead == 0xf0) lo = 0x90;
    if (lead == 0xf4) hi = 0x8f;
  } else {
    return -1;
  }
  for (std::size_t i = 1; i < len; ++i) {
    if (i >= avail) return 0;
    const auto c = static_cast<unsigned char>(held_[at + i]);
    if (c < (i == 1 ? lo : 0x80) || c > (i == 1 ? hi : 0xbf)) return -1;
    value = (value << 6) | (c & 0x3f);
  }
  *ch = value;
  return static_cast<long>(len);
}

std::size_t KeyDecoder::decode_text(std::size_t at, std::vector<InputEvent>& out) {
  char32_t ch = 0;
  const long len = char_length(at, &ch);
  if (len == 0) return 0;
  if (len < 0) {
    out.push_back(key_event(kKeyUntypable));  // a byte that is no character: refuse it alone
    return 1;
  }
  // A typographic character (often pasted) comes as its plain form.
  if (const std::string_view plain = nearest_cp437_form(ch); !plain.empty()) {
    for (const char c : plain) out.push_back(key_event(static_cast<unsigned char>(c)));
    return static_cast<std::size_t>(len);
  }
  const auto byte = unicode_to_cp437(ch);
  out.push_back(key_event(byte ? static_cast<int>(*byte) : static_cast<int>(kKeyUntypable)));
  return static_cast<std::size_t>(len);
}

std::size_t KeyDecoder::decode_escape(std::size_t at, std::vector<InputEvent>& out) {
  const std::size_t avail = held_.size() - at;
  if (avail < 2) return 0;
  const auto c = static_cast<unsigned char>(held_[at + 1]);
  if (c == '[' || c == 'O') return decode_sequence(at, 2, false, out);
  if (c == kEsc) {
    // rxvt sends Alt+key as Esc before the key's own sequence.
    if (avail < 3) return 0;
    const auto d = held_[at + 2];
    if (d == '[' || d == 'O') return decode_sequence(at, 3, true, out);
    out.push_back(key_event(kKeyEsc));
    return 1;
  }
  if (is_letter(c)) {
    out.push_back(key_event(key_alt(static_cast<char>(c))));
    return 2;
  }
  if (c < 0x80) return 2;  // Alt with a digit, Enter, punctuation: no such key here
  char32_t ignored = 0;
  const long len = char_length(at + 1, &ignored);
  if (len == 0) return 0;
  return 1 + static_cast<std::size_t>(len < 0 ? 1 : len);
}

std::size_t KeyDecoder::decode_sequence(std::size_t at, std::size_t esc_len, bool alt,
                                        std::vector<InputEvent>& out) {
  // held_[at + esc_len - 1] is '[' or 'O'.
  const char intro = held_[at + esc_len - 1];
  const std::size_t start = at + esc_len;
  const std::size_t avail = held_.size();
  if (start >= avail) return 0;
  if (intro == '[' && held_[start] == 'M') {
    // X10 mouse: three raw bytes follow.
    if (start + 4 > avail) return 0;
    const auto code = static_cast<unsigned char>(held_[start + 1]);
    const auto x = static_cast<unsigned char>(held_[start + 2]);
    const auto y = static_cast<unsigned char>(held_[start + 3]);
    if (!alt && code >= 32 && x > 32 && y > 32) mouse(code - 32, x - 32, y - 32, false, false, out);
    return esc_len + 4;
  }
  if (intro == '[' && held_[start] == '[') {
    // Linux console F1-F5: ESC [ [ A .. E.
    if (start + 2 > avail) return 0;
    const char f = held_[start + 1];
    if (!alt && f >= 'A' && f <= 'E') out.push_back(key_event(key_f(f - 'A' + 1)));
    return esc_len + 2;
  }
  for (std::size_t i = start; i < avail; ++i) {
    const auto b = static_cast<unsigned char>(held_[i]);
    const bool final_byte = (b >= 0x40 && b <= 0x7e) || (b == '$' && i > start);  // rxvt: Shift+key ends in $
    if (final_byte) {
      const std::string_view params(held_.data() + start, i - start);
      finish_sequence(intro, params, static_cast<char>(b), alt, out);
      return i + 1 - at;
    }
    if (b < 0x20 || b > 0x7e) return i - at;  // broken off: drop it, decode this byte afresh
    if (i + 1 - at >= kMaxSequence) {
      skipping_ = true;
      return i + 1 - at;
    }
  }
  return 0;
}

void KeyDecoder::finish_sequence(char intro, std::string_view params, char final_byte, bool alt,
                                 std::vector<InputEvent>& out) {
  char prefix = 0;
  if (!params.empty() && params[0] >= '<' && params[0] <= '?') {
    prefix = params[0];
    params.remove_prefix(1);
  }
  const std::vector<int> n = numbers_of(params);
  if (n.empty()) return;
  if (intro == '[' && (final_byte == 'M' || final_byte == 'm') && n.size() == 3) {
    if (prefix == '<') mouse(n[0], n[1], n[2], final_byte == 'm', true, out);  // SGR
    else if (prefix == 0 && final_byte == 'M' && n[0] >= 32) mouse(n[0] - 32, n[1], n[2], false, false, out);  // urxvt
    return;
  }
  if (prefix != 0 || alt) return;  // reports, and keys held with Alt
  const int modifier = n.size() >= 2 ? (n[1] == 0 ? kNoModifier : n[1]) : kNoModifier;
  int key = kKeyNone;
  if (intro == '[' && final_byte == '~') {
    key = with_modifier(tilde_key(n[0]), modifier);
  } else if (intro == '[' && final_byte == '$') {
    key = with_modifier(tilde_key(n[0]), kShiftOnly);  // rxvt Shift+key
  } else if (intro == '[' && final_byte == 'Z') {
    key = kKeyBackTab;
  } else if (intro == '[' && final_byte >= 'a' && final_byte <= 'd') {
    key = with_modifier(letter_key(static_cast<char>(final_byte - 'a' + 'A')), kShiftOnly);  // rxvt
  } else if (intro == 'O' && n.size() == 1 && n[0] > 1) {
    key = with_modifier(letter_key(final_byte), n[0]);  // old xterm: ESC O 2 P
  } else if (intro == 'O' && final_byte == 'M' && modifier == kNoModifier) {
    key = kKeyEnter;  // keypad Enter
  } else if (intro == 'O' && final_byte >= 'j' && final_byte <= 'y' && modifier == kNoModifier) {
    static constexpr char kKeypad[] = "*+,-./0123456789";
    key = static_cast<unsigned char>(kKeypad[final_byte - 'j']);
  } else if (intro == 'O' && final_byte == 'X' && modifier == kNoModifier) {
    key = '=';
  } else {
    // "ESC [ n X" with one number other than 1 is no key form.
    if (n.size() == 1 && n[0] > 1) return;
    key = with_modifier(letter_key(final_byte), modifier);
  }
  if (key != kKeyNone) out.push_back(key_event(key));
}

void KeyDecoder::mouse(int code, int col, int row, bool release, bool sgr, std::vector<InputEvent>& out) {
  if (col < 1 || row < 1) return;
  if (code & 32) return;  // motion
  if (code & 64) {
    if (!release && (code & 3) <= 1)
      out.push_back(InputEvent{(code & 3) == 0 ? InputEvent::Type::WheelUp : InputEvent::Type::WheelDown,
                               kKeyNone, row, col});
    return;
  }
  const int button = code & 3;
  if (!sgr && button == 3) {
    if (left_down_) out.push_back(InputEvent{InputEvent::Type::MouseUp, kKeyNone, row, col});
    left_down_ = false;
    return;
  }
  if (button != 0) return;  // middle and right buttons do nothing here
  if (release) {
    left_down_ = false;
    out.push_back(InputEvent{InputEvent::Type::MouseUp, kKeyNone, row, col});
  } else {
    left_down_ = true;
    out.push_back(InputEvent{InputEvent::Type::MouseDown, kKeyNone, row, col});
  }
}

}  // namespace brax
