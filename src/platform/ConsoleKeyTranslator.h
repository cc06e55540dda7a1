// Turns the Windows console's key records into the program's key texts: the same text for the
// same key as the terminal's KeyDecoder gives (one byte for a plain key, a zero byte and the DOS
// scan code for an extended key), so that the program cannot tell the hosts apart. It does so
// by construction: each record is written as the bytes an xterm sends for that key with those
// modifiers (ESC [ 1 ; 5 D for Ctrl+Left, ESC a for Alt+a, ESC [ 27 ; 5 ; 45 ~ for Ctrl+-, the
// character in UTF-8), and those bytes are read by a KeyDecoder, the one table of DOS codes.
// Pure code, the same on every host, so that it is tested everywhere.
//
// What a record gives:
// - The cursor and editing keys, F1 to F12, Esc, Tab, Shift+Tab, Backspace and Enter by their
//   virtual key code (or, where a console leaves that out, their keyboard scan code), with the
//   DOS codes for Shift, Ctrl and Alt (Alt before Ctrl before Shift, as the decoder has it).
// - Alt with a letter, '-' or '=' its DOS scan code; Alt with a digit F1 to F10 (Alt+0 F10).
// - Ctrl with a letter its control code (Ctrl+C is 3); Ctrl+Space and Ctrl+@ the DOS code 0 3.
// - Ctrl with Alt and a printable character (AltGr on many keyboards) that character.
// - A typed character, in UTF-16, its code page 437 byte through cp437::Nearest; a character
//   outside the Basic Multilingual Plane comes as a surrogate pair in two records and is read
//   as one (none is in the code page: its nearest form, or '?').
// - Nothing (an empty text): a key going up, a modifier or lock key alone, a dead key, a record
//   with neither a key the program knows nor a character. The one key-up record that counts is
//   Alt's after a character typed by its number on the keypad (Alt+0233): it carries that
//   character.
// A record with a repeat count stands for that many presses; the console repeats the text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/KeyDecoder.h"

struct ConsoleKeyRecord {
    bool keyDown = true;
    std::uint16_t virtualKey = 0;
    std::uint16_t scanCode = 0;
    char16_t character = 0;
    std::uint32_t controlState = 0;
};

// The console's control-key state bits and the virtual key codes the translation looks at, with
// the console's own values (the Windows side checks them against its headers).
namespace console_key {
inline constexpr std::uint32_t RightAlt = 0x0001, LeftAlt = 0x0002, RightCtrl = 0x0004, LeftCtrl = 0x0008,
                               Shift = 0x0010, NumLock = 0x0020, ScrollLock = 0x0040, CapsLock = 0x0080,
                               Enhanced = 0x0100;
inline constexpr std::uint16_t Back = 0x08, Tab = 0x09, Return = 0x0D, ShiftKey = 0x10, ControlKey = 0x11,
                               Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20,
                               Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                               Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E, LeftWin = 0x5B,
                               RightWin = 0x5C, Apps = 0x5D, F1 = 0x70, F12 = 0x7B, NumLockKey = 0x90,
                               ScrollKey = 0x91, LeftShift = 0xA0, RightMenu = 0xA5, OemPlus = 0xBB,
                               OemMinus = 0xBD;
}  // namespace console_key

class ConsoleKeyTranslator {
public:
    // The key text of one record, or an empty text for a record that is no key of its own (see
    // above; the first half of a surrogate pair waits for the second).
    std::string Translate(const ConsoleKeyRecord& record);

private:
    // The one key text of a terminal's bytes; empty for none.
    std::string Decode(const std::string& bytes);

    KeyDecoder decoder_;
    char16_t highSurrogate_ = 0;  // the first half of a pair, until the record with the second
};
