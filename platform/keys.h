// Key codes: the classic desktop's virtual-key numbers, so that a stored menu
// shortcut (key code plus 8192 Shift, 16384 Ctrl, 32768 Alt) compares directly.
#pragma once

#include <cstdint>

namespace vesk {

enum class Key : std::uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Alt = 18,
    Pause = 19,
    CapsLock = 20,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Digit0 = 48,  // '0' .. '9' are 48 .. 57
    A = 65,       // 'A' .. 'Z' are 65 .. 90
    Apps = 93,    // the context-menu key
    F1 = 112,     // F1 .. F12 are 112 .. 123
    F4 = 115,
    F10 = 121,
    F12 = 123,
};

// A letter or digit key from its character: key_for('C') == Key(67).
constexpr Key key_for(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return static_cast<Key>(static_cast<unsigned char>(c));
}
constexpr Key function_key(int n) { return static_cast<Key>(111 + n); }

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    friend bool operator==(Modifiers, Modifiers) = default;
    bool none() const { return !shift && !ctrl && !alt; }
};

}  // namespace vesk
