// A paste travels as one key text of its own, so that nothing in it can act as a key: a zero
// byte, the byte 255 (no key's scan code), then the text pasted, in code page 437, with '\r'
// for each line break and no other control code.
#pragma once

#include <string>
#include <string_view>

inline constexpr char kPasteMark = '\xff';

inline std::string PasteKey(std::string_view text) {
    std::string key{'\0', kPasteMark};
    key += text;
    return key;
}
inline bool IsPasteKey(std::string_view key) { return key.size() >= 2 && key[0] == '\0' && key[1] == kPasteMark; }
// The text of a paste's key text.
inline std::string_view PastedText(std::string_view key) { return key.substr(2); }
