#include "platform/ConsoleKeyTranslator.h"

namespace {

namespace ck = console_key;

struct KeyModifiers {
    bool shift = false, alt = false, ctrl = false;
};

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsPrintable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F); }

bool IsModifierOrLock(std::uint16_t vk) {
    switch (vk) {
        case ck::ShiftKey: case ck::ControlKey: case ck::Menu: case ck::Pause: case ck::Capital:
        case ck::LeftWin: case ck::RightWin: case ck::Apps: case ck::NumLockKey: case ck::ScrollKey:
            return true;
        default:
            return vk >= ck::LeftShift && vk <= ck::RightMenu;
    }
}

// The key of a PC keyboard scan code (set 1), for the keys the program knows that give no
// character, where a record has the scan code and no virtual key code.
std::uint16_t VirtualKeyOfScanCode(std::uint16_t scan) {
    switch (scan) {
        case 0x47: return ck::Home;
        case 0x48: return ck::Up;
        case 0x49: return ck::Prior;
        case 0x4B: return ck::Left;
        case 0x4D: return ck::Right;
        case 0x4F: return ck::End;
        case 0x50: return ck::Down;
        case 0x51: return ck::Next;
        case 0x52: return ck::Insert;
        case 0x53: return ck::Delete;
        case 0x57: return ck::F1 + 10;
        case 0x58: return ck::F1 + 11;
        default: return scan >= 0x3B && scan <= 0x44 ? static_cast<std::uint16_t>(ck::F1 + (scan - 0x3B)) : 0;
    }
}

// The character a key stands for on a US keyboard, for Ctrl and Alt with a key whose record
// carries no printable character: letters in small, digits, space, '-' and '='.
char32_t AsciiOfVirtualKey(std::uint16_t vk) {
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
    if ((vk >= '0' && vk <= '9') || vk == ck::Space) return vk;
    if (vk == ck::OemMinus) return '-';
    if (vk == ck::OemPlus) return '=';
    return 0;
}

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
int ModifierParam(const KeyModifiers& m) { return 1 + (m.shift ? 1 : 0) + (m.alt ? 2 : 0) + (m.ctrl ? 4 : 0); }

// ESC [ 1 ; m X for the keys named by a final letter (ESC [ X without modifiers).
std::string LetterForm(char final, int mods) {
    return mods == 1 ? std::string("\x1b[") + final : "\x1b[1;" + std::to_string(mods) + final;
}

// ESC [ n ; m ~ for the keys named by a number.
std::string TildeForm(int n, int mods) {
    return "\x1b[" + std::to_string(n) + (mods == 1 ? "" : ";" + std::to_string(mods)) + "~";
}

// xterm's form for a key with modifiers that it names by its character (modifyOtherKeys).
std::string OtherKeyForm(char32_t c, int mods) {
    return "\x1b[27;" + std::to_string(mods) + ";" + std::to_string(static_cast<unsigned long>(c)) + "~";
}

// The bytes an xterm sends for a key that gives no character of its own; empty for another.
std::string SpecialKeyForm(std::uint16_t vk, int mods) {
    switch (vk) {
        case ck::Up: return LetterForm('A', mods);
        case ck::Down: return LetterForm('B', mods);
        case ck::Right: return LetterForm('C', mods);
        case ck::Left: return LetterForm('D', mods);
        case ck::Home: return LetterForm('H', mods);
        case ck::End: return LetterForm('F', mods);
        case ck::Insert: return TildeForm(2, mods);
        case ck::Delete: return TildeForm(3, mods);
        case ck::Prior: return TildeForm(5, mods);
        case ck::Next: return TildeForm(6, mods);
        case ck::Escape: return "\x1b";
        default: break;
    }
    if (vk >= ck::F1 && vk <= ck::F12) {
        static constexpr int kNumber[] = {0, 0, 0, 0, 15, 17, 18, 19, 20, 21, 23, 24};
        const int n = vk - ck::F1;
        return n < 4 ? LetterForm("PQRS"[n], mods) : TildeForm(kNumber[n], mods);
    }
    // Tab, Backspace and Enter: their control code alone; with modifiers, the form that names
    // them by it. Shift+Tab has a sequence of its own.
    int control = 0;
    if (vk == ck::Tab) control = 9;
    else if (vk == ck::Back) control = 127;
    else if (vk == ck::Return) control = 13;
    if (control == 0) return "";
    if (mods == 1) return std::string(1, static_cast<char>(control));
    if (mods == 2 && control == 9) return "\x1b[Z";
    return OtherKeyForm(static_cast<char32_t>(control), mods);
}

// What an xterm sends for a key with a character (or, with Ctrl or Alt, one that stands for a
// character on a US keyboard).
std::string CharacterKeyForm(char32_t ch, std::uint16_t vk, const KeyModifiers& m) {
    std::string bytes;
    if (m.ctrl && m.alt && IsPrintable(ch)) {
        // Ctrl+Alt with a character is AltGr on many keyboards: the character typed.
        AppendUtf8(bytes, ch);
        return bytes;
    }
    if (!m.ctrl && !m.alt) {
        // Shift is in the character already.
        if (ch != 0) AppendUtf8(bytes, ch);
        return bytes;
    }
    // Ctrl alone with a control code: that code (Ctrl+C is 3).
    if (m.ctrl && !m.alt && ch > 0 && ch < 0x20) return std::string(1, static_cast<char>(ch));
    const char32_t c = IsPrintable(ch) ? ch : AsciiOfVirtualKey(vk);
    if (c == 0) return "";
    if (!m.alt) return OtherKeyForm(c, ModifierParam(m));
    // ESC and the character, as a terminal sends Alt with a key.
    bytes = "\x1b";
    AppendUtf8(bytes, c);
    return bytes;
}

}  // namespace

std::string ConsoleKeyTranslator::Translate(const ConsoleKeyRecord& r) {
    if (!r.keyDown) {
        // Alt going up after a character typed by its number on the keypad brings it.
        if (r.virtualKey != ck::Menu || !IsPrintable(r.character) || IsHighSurrogate(r.character) ||
            IsLowSurrogate(r.character))
            return "";
        return Decode(CharacterKeyForm(r.character, 0, KeyModifiers{}));
    }
    char32_t ch = r.character;
    const char16_t high = highSurrogate_;
    highSurrogate_ = 0;
    if (IsHighSurrogate(r.character)) {
        highSurrogate_ = r.character;
        return "";
    }
    if (IsLowSurrogate(r.character)) {
        if (high == 0) return "";  // half a pair
        ch = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (r.character - 0xDC00);
    }
    std::uint16_t vk = r.virtualKey;
    if (vk == 0 && ch == 0) vk = VirtualKeyOfScanCode(r.scanCode);
    if (IsModifierOrLock(vk)) return "";
    KeyModifiers m;
    m.alt = (r.controlState & (ck::LeftAlt | ck::RightAlt)) != 0;
    m.ctrl = (r.controlState & (ck::LeftCtrl | ck::RightCtrl)) != 0;
    m.shift = (r.controlState & ck::Shift) != 0;
    std::string bytes = SpecialKeyForm(vk, ModifierParam(m));
    if (bytes.empty()) bytes = CharacterKeyForm(ch, vk, m);
    return Decode(bytes);
}

std::string ConsoleKeyTranslator::Decode(const std::string& bytes) {
    if (bytes.empty()) return "";
    const std::vector<std::string> keys = decoder_.DecodeAll(bytes);
    return keys.size() == 1 ? keys.front() : "";
}
