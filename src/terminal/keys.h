#pragma once
// Keys and mouse actions as the toolbox receives them from a terminal.
namespace brax {

// 1..255 are typed characters, as their code page 437 byte.
enum Key : int {
  kKeyNone = 0,
  kKeyEnter = 0x100,
  kKeyTab,
  kKeyBackTab,
  kKeyEsc,
  kKeyBackspace,
  kKeyDelete,
  kKeyInsert,
  kKeyUp,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKeyHome,
  kKeyEnd,
  kKeyPgUp,
  kKeyPgDn,
  kKeyUntypable,       // a character code page 437 does not have
  kKeyF1 = 0x200,      // kKeyF1 + n - 1 for Fn, n = 1..12
  kKeyAltA = 0x300,    // kKeyAltA + letter - 'a'
  kKeyCtrlA = 0x400,   // kKeyCtrlA + letter - 'a' (Ctrl+C is an ordinary key)
};

constexpr int key_f(int n) { return kKeyF1 + n - 1; }
constexpr int key_alt(char letter) { return kKeyAltA + (letter | 0x20) - 'a'; }
constexpr bool is_text_key(int key) { return key >= 32 && key <= 255; }

struct InputEvent {
  enum class Type { Key, MouseDown, MouseUp, WheelUp, WheelDown, Terminate };
  Type type = Type::Key;
  int key = kKeyNone;
  int row = 0, col = 0;  // screen cell of a mouse action, 1-based
};

}  // namespace brax
