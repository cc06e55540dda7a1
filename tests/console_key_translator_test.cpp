// The Windows console's key records as the key texts the program reads. The records are the
// ones the console gives (virtual key code, scan code, UTF-16 character, control-key state);
// those marked "Wine" are as Wine's console delivered them from keys typed in tmux.
#include "platform/ConsoleKeyTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace ck = console_key;

// An extended key's text is two bytes, a NUL and the key's code, so Ext(72) is 0 then 72. The
// braces build the string from a list of characters. A literal beginning with \0 would be read as
// a C string and end up empty.
std::string Ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Only for failure messages: bytes from 32 to 126 stand as they are, the others as a decimal
// number with a comma. Ext(72) shows as [0,H] and a record that gave no key as [].
std::string Printable(const std::string& key) {
    std::string s = "[";
    // Read as unsigned char, because where char is signed the byte 0x82 would be negative and
    // print as -126 instead of 130.
    for (unsigned char c : key) s += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : std::to_string(c) + ",";
    return s + "]";
}

// The usual modifier states use the left-hand keys; rows about the right Ctrl or right Alt name
// that flag themselves.
constexpr std::uint32_t kShift = ck::Shift, kCtrl = ck::LeftCtrl, kAlt = ck::LeftAlt;
// AltGr arrives as two flags at once. It must not be confused with kCtrl | kAlt, which has the
// left Alt and is expected to act as Alt, not to type a character.
constexpr std::uint32_t kAltGr = ck::RightAlt | ck::LeftCtrl;

// A key going down. A ch of 0 means that the record carries no character, and the default state
// means that no modifier or lock is on. Key-up records have to be written out in full, since the
// first field is fixed to true here.
ConsoleKeyRecord Down(std::uint16_t vk, std::uint16_t scan, char16_t ch, std::uint32_t state = 0) {
    return ConsoleKeyRecord{true, vk, scan, ch, state};
}

// One record and the complete text it must give on its own. An empty key means that the record
// must give nothing at all.
struct Case {
    const char* name;
    ConsoleKeyRecord record;
    std::string key;
};

// Translates each record alone and compares the whole text. A mismatch doesn't stop the loop, so
// one run names every row that is wrong.
void ExpectKeys(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // A new translator for each row: a translator remembers the first half of a surrogate pair
        // between calls, so a shared one could let a row change the result of the next.
        ConsoleKeyTranslator translator;
        const std::string key = translator.Translate(c.record);
        EXPECT_EQ(key, c.key) << c.name << " gave " << Printable(key) << ", expected " << Printable(c.key);
    }
}

// Plain keys give their scan code (Up: 0x48 is 72), and in these rows Alt adds 80 to it (Up 152,
// Home 151, Del 163). The Ctrl codes follow no such sum: Left 75 becomes 115 but PgUp 73 becomes
// 132, so each needs a row of its own.
TEST(ConsoleKeyTranslator, CursorAndEditingKeysWithTheirModifiers) {
    ExpectKeys({
        {"Up", Down(ck::Up, 0x48, 0), Ext(72)},
        {"Down", Down(ck::Down, 0x50, 0), Ext(80)},
        {"Left", Down(ck::Left, 0x4b, 0, ck::Enhanced), Ext(75)},
        {"Right", Down(ck::Right, 0x4d, 0), Ext(77)},
        {"Home (Wine, from ESC [ H)", Down(ck::Home, 0x47, 0), Ext(71)},
        {"End (Wine, from ESC [ F)", Down(ck::End, 0x4f, 0), Ext(79)},
        {"PgUp", Down(ck::Prior, 0x49, 0), Ext(73)},
        {"PgDn", Down(ck::Next, 0x51, 0), Ext(81)},
        {"Ins", Down(ck::Insert, 0x52, 0), Ext(82)},
        {"Del", Down(ck::Delete, 0x53, 0), Ext(83)},
        {"Ctrl+Left", Down(ck::Left, 0x4b, 0, kCtrl), Ext(115)},
        {"right Ctrl+Right", Down(ck::Right, 0x4d, 0, ck::RightCtrl | ck::Enhanced), Ext(116)},
        {"Ctrl+End", Down(ck::End, 0x4f, 0, kCtrl), Ext(117)},
        {"Ctrl+Home", Down(ck::Home, 0x47, 0, kCtrl), Ext(119)},
        {"Ctrl+PgUp", Down(ck::Prior, 0x49, 0, kCtrl), Ext(132)},
        {"Ctrl+PgDn", Down(ck::Next, 0x51, 0, kCtrl), Ext(118)},
        {"Ctrl+Up", Down(ck::Up, 0x48, 0, kCtrl), Ext(141)},
        {"Ctrl+Ins", Down(ck::Insert, 0x52, 0, kCtrl), Ext(146)},
        {"Ctrl+Del", Down(ck::Delete, 0x53, 0, kCtrl), Ext(147)},
        {"Alt+Up", Down(ck::Up, 0x48, 0, kAlt), Ext(152)},
        {"Alt+Home", Down(ck::Home, 0x47, 0, kAlt), Ext(151)},
        {"Alt+Del", Down(ck::Delete, 0x53, 0, kAlt), Ext(163)},
        // DOS gives the plain code for Shift with these keys; Ctrl wins over Shift.
        {"Shift+Up", Down(ck::Up, 0x48, 0, kShift), Ext(72)},
        {"Shift+End", Down(ck::End, 0x4f, 0, kShift), Ext(79)},
        {"Ctrl+Shift+Left", Down(ck::Left, 0x4b, 0, kCtrl | kShift), Ext(115)},
        // The keypad without Num Lock: the same keys, with no Enhanced flag.
        {"keypad Home", Down(ck::Home, 0x47, 0, 0), Ext(71)},
        // Lock states change nothing.
        {"Up with Num Lock and Caps Lock", Down(ck::Up, 0x48, 0, ck::NumLock | ck::CapsLock), Ext(72)},
    });
}

// F1 to F10 are runs of ten starting at 59 plain, 84 with Shift, 94 with Ctrl and 104 with Alt:
// Ctrl+F5 is 94 + 4 = 98. F11 and F12 lie outside these runs, from 133 on in pairs, so F12 is 134,
// 136, 138 and 140. F13 has no code and gives nothing.
TEST(ConsoleKeyTranslator, FunctionKeysWithShiftCtrlAndAlt) {
    ExpectKeys({
        {"F1", Down(ck::F1, 0x3b, 0), Ext(59)},
        {"F4", Down(ck::F1 + 3, 0x3e, 0), Ext(62)},
        {"F5", Down(ck::F1 + 4, 0x3f, 0), Ext(63)},
        {"F10", Down(ck::F1 + 9, 0x44, 0), Ext(68)},
        {"F11", Down(ck::F1 + 10, 0x57, 0), Ext(133)},
        {"F12", Down(ck::F1 + 11, 0x58, 0), Ext(134)},
        {"Shift+F1", Down(ck::F1, 0x3b, 0, kShift), Ext(84)},
        {"Shift+F10", Down(ck::F1 + 9, 0x44, 0, kShift), Ext(93)},
        {"Shift+F12", Down(ck::F1 + 11, 0x58, 0, kShift), Ext(136)},
        {"Ctrl+F1", Down(ck::F1, 0x3b, 0, kCtrl), Ext(94)},
        {"Ctrl+F5", Down(ck::F1 + 4, 0x3f, 0, kCtrl), Ext(98)},
        {"Ctrl+F12", Down(ck::F1 + 11, 0x58, 0, kCtrl), Ext(138)},
        {"Alt+F1", Down(ck::F1, 0x3b, 0, kAlt), Ext(104)},
        {"right Alt+F4", Down(ck::F1 + 3, 0x3e, 0, ck::RightAlt), Ext(107)},
        {"Alt+F10", Down(ck::F1 + 9, 0x44, 0, kAlt), Ext(113)},
        {"Alt+F12", Down(ck::F1 + 11, 0x58, 0, kAlt), Ext(140)},
        // Alt before Ctrl before Shift.
        {"Ctrl+Shift+F5 (Wine)", Down(ck::F1 + 4, 0x3f, 0, kCtrl | kShift), Ext(98)},
        {"Ctrl+Alt+F1", Down(ck::F1, 0x3b, 0, kCtrl | kAlt), Ext(104)},
        {"F13", Down(ck::F12 + 1, 0x64, 0), ""},
    });
}

// The key decides here, not the record's character: Ctrl+Backspace carries 0x7f and Ctrl+Enter
// carries 10, yet they give the same text as without Ctrl, and Esc works with no character at all.
// Alt with Tab, Backspace or Enter gives nothing rather than the plain key.
TEST(ConsoleKeyTranslator, EscTabBackspaceAndEnter) {
    ExpectKeys({
        {"Esc (Wine)", Down(ck::Escape, 0x01, 0), "\x1b"},
        {"Esc", Down(ck::Escape, 0x01, 0x1b), "\x1b"},
        {"Tab", Down(ck::Tab, 0x0f, 9), "\t"},
        {"Shift+Tab (Wine)", Down(ck::Tab, 0x0f, 9, kShift), Ext(15)},
        {"Ctrl+Tab", Down(ck::Tab, 0x0f, 9, kCtrl), "\t"},
        {"Alt+Tab", Down(ck::Tab, 0x0f, 9, kAlt), ""},
        {"Backspace", Down(ck::Back, 0x0e, 8), "\b"},
        {"Ctrl+Backspace", Down(ck::Back, 0x0e, 0x7f, kCtrl), "\b"},
        {"Alt+Backspace", Down(ck::Back, 0x0e, 8, kAlt), ""},
        {"Enter", Down(ck::Return, 0x1c, 13), "\r"},
        {"Ctrl+Enter, the keypad's Enter in tmux (Wine)", Down(ck::Return, 0x1c, 10, kCtrl), "\r"},
        {"Alt+Enter", Down(ck::Return, 0x1c, 13, kAlt), ""},
    });
}

// Alt with a digit counts from F1's code, so 1 gives 59 and 0, as the tenth, gives 68. A Ctrl
// letter is its capital less 64: D is 68 - 64 = 4. Ctrl+Space and Ctrl+@ give an extended text
// with code 3, not a lone NUL. With Ctrl and the left Alt together, Alt wins even though the
// record carries the character 1.
TEST(ConsoleKeyTranslator, AltAndCtrlWithCharacterKeys) {
    ExpectKeys({
        // Alt with a letter, '-' and '=': DOS's scan code; with a digit a function key.
        {"Alt+a (Wine)", Down('A', 0x1e, u'a', kAlt), Ext(30)},
        {"Alt+Shift+X (Wine)", Down('X', 0x2d, u'X', kAlt | kShift), Ext(45)},
        {"Alt+q without a character", Down('Q', 0x10, 0, kAlt), Ext(16)},
        {"Alt+1 (Wine)", Down('1', 0x02, u'1', kAlt), Ext(59)},
        {"Alt+0 (Wine)", Down('0', 0x0b, u'0', kAlt), Ext(68)},
        {"Alt+- (Wine)", Down(ck::OemMinus, 0x0c, u'-', kAlt), Ext(130)},
        {"Alt+= (Wine)", Down(ck::OemPlus, 0x0d, u'=', kAlt), Ext(131)},
        {"Alt+.", Down(0xBE, 0x34, u'.', kAlt), ""},
        {"Alt+e acute (Wine)", Down(0, 0, u'\u00e9', kAlt), ""},
        {"Ctrl+Alt+a", Down('A', 0x1e, 1, kCtrl | kAlt), Ext(30)},
        // Ctrl with a letter: its control code, also where the record has no character.
        {"Ctrl+A (Wine)", Down('A', 0x1e, 1, kCtrl), "\x01"},
        {"Ctrl+C", Down('C', 0x2e, 3, kCtrl), "\x03"},
        {"Ctrl+N (Wine)", Down('N', 0x31, 0x0e, kCtrl), "\x0e"},
        {"Ctrl+Z", Down('Z', 0x2c, 0x1a, kCtrl), "\x1a"},
        {"Ctrl+D without a character", Down('D', 0x20, 0, kCtrl), "\x04"},
        {"Ctrl+Shift+D without a character", Down('D', 0x20, 0, kCtrl | kShift), "\x04"},
        {"Ctrl+] (Wine)", Down(0xDD, 0x1b, 0x1d, kCtrl), "\x1d"},
        {"Ctrl+^ (Wine)", Down('6', 0x07, 0x1e, kCtrl | kShift), "\x1e"},
        {"Ctrl+_ (Wine)", Down(ck::OemMinus, 0x0c, 0x1f, kCtrl | kShift), "\x1f"},
        {"Ctrl+- without a character", Down(ck::OemMinus, 0x0c, 0, kCtrl), "\x1f"},
        {"Ctrl+Space", Down(ck::Space, 0x39, u' ', kCtrl), Ext(3)},
        {"Ctrl+@ (Wine, from a NUL byte)", Down('2', 0x03, 0, kCtrl | kShift), Ext(3)},
        {"Ctrl+1", Down('1', 0x02, 0, kCtrl), ""},
        // AltGr (right Alt with left Ctrl) types the character of the key.
        {"AltGr+Q, @ on a German keyboard", Down('Q', 0x10, u'@', kAltGr), "@"},
        {"AltGr+E, the euro sign", Down('E', 0x12, u'\u20ac', kAltGr), "?"},
        {"AltGr+8, [ on a German keyboard", Down('8', 0x09, u'[', kAltGr), "["},
    });
}

// The text comes from the character, not from the virtual key, which is 'A' for both a and A and 0
// for many others. A character that the code page can't show still gives a visible '?', while one
// that can't stand alone gives nothing. The glyph of code 16 must not become byte 16, because that
// is the text of Ctrl+P.
TEST(ConsoleKeyTranslator, TypedCharactersBecomeCodePage437) {
    ExpectKeys({
        {"a", Down('A', 0x1e, u'a'), "a"},
        {"Shift+A (Wine)", Down('A', 0x1e, u'A', kShift), "A"},
        {"Caps Lock a", Down('A', 0x1e, u'A', ck::CapsLock), "A"},
        {"space", Down(ck::Space, 0x39, u' '), " "},
        {"keypad 5 with Num Lock (Wine)", Down('5', 0x06, u'5', ck::NumLock), "5"},
        {"e acute (Wine)", Down(0, 0, u'\u00e9'), "\x82"},
        {"u diaeresis (Wine)", Down(0, 0, u'\u00fc'), "\x81"},
        {"no-break space", Down(0, 0, u'\u00a0'), "\xff"},
        {"box corner", Down(0, 0, u'\u2554'), "\xc9"},
        // Outside the code page: the closest form there, else '?'; a control code's glyph is '?'.
        {"euro sign (Wine)", Down(0, 0, u'\u20ac'), "?"},
        {"o double acute", Down(0, 0, u'\u0151'), "\x94"},
        {"em dash", Down(0, 0, u'\u2014'), "-"},
        {"the glyph of code 16", Down(0, 0, u'\u25ba'), "?"},
        // What is no character of its own.
        {"combining acute", Down(0, 0, u'\u0301'), ""},
        {"a C1 control code", Down(0, 0, u'\u0085'), ""},
        {"a packet of text", Down(0xE7, 0, u'\u00e4'), "\x84"},
    });
}

// These give an empty text, which a reader can skip. The exception is Alt going up with a
// character, the one key-up record that types something.
TEST(ConsoleKeyTranslator, RecordsThatAreNoKey) {
    // It carries a character, so only its being a key-up record can make the result empty.
    const ConsoleKeyRecord up{false, 'A', 0x1e, u'a', 0};
    ExpectKeys({
        {"a key going up", up, ""},
        {"Esc going up", ConsoleKeyRecord{false, ck::Escape, 0x01, 0x1b, 0}, ""},
        {"Shift alone (Wine)", Down(ck::ShiftKey, 0x2a, 0, kShift), ""},
        {"Ctrl alone (Wine)", Down(ck::ControlKey, 0x1d, 0, kCtrl), ""},
        {"Alt alone (Wine)", Down(ck::Menu, 0x38, 0, kAlt), ""},
        {"Ctrl, then Alt", Down(ck::Menu, 0x38, 0, kAlt | kCtrl), ""},
        {"left Shift", Down(ck::LeftShift, 0x2a, 0, kShift), ""},
        {"Caps Lock", Down(ck::Capital, 0x3a, 0, 0), ""},
        {"Windows key", Down(ck::LeftWin, 0x5b, 0, ck::Enhanced), ""},
        {"a dead key", Down(0xDE, 0x28, 0), ""},
        // Wine's record for a sequence it does not know (ESC [ 1 ~, a bracketed paste's marks).
        {"an unknown sequence (Wine)", Down(0, 0, 0), ""},
        // The character typed as Alt+0233 comes when Alt goes up.
        {"Alt up with a character", ConsoleKeyRecord{false, ck::Menu, 0x38, u'\u00e9', 0}, "\x82"},
        {"Alt up without one", ConsoleKeyRecord{false, ck::Menu, 0x38, 0, 0}, ""},
    });
}

// With a virtual key code of 0 the scan code stands in for it, and modifiers still count: 0x58
// with Shift is Shift+F12, 136. A character in the record comes before the scan code.
TEST(ConsoleKeyTranslator, ARecordWithOnlyAScanCodeNamesTheKey) {
    ExpectKeys({
        {"Home", Down(0, 0x47, 0), Ext(71)},
        {"Ctrl+Right", Down(0, 0x4d, 0, kCtrl | ck::Enhanced), Ext(116)},
        {"F1", Down(0, 0x3b, 0), Ext(59)},
        {"Shift+F12", Down(0, 0x58, 0, kShift), Ext(136)},
        // The keypad's 7 has Home's scan code: with its character it is the digit.
        {"keypad 7 with a character", Down(0, 0x47, u'7'), "7"},
    });
}

// The first half gives an empty text and is kept until the next key-down record, so the result
// depends on the order of calls on one translator.
TEST(ConsoleKeyTranslator, ASurrogatePairIsOneCharacter) {
    struct PairCase {
        const char* name;
        std::vector<ConsoleKeyRecord> records;
        std::vector<std::string> keys;  // the non-empty key texts, in order
    };
    // The halves join as 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which the code page lacks,
    // hence one '?' for the pair and not one for each half.
    const ConsoleKeyRecord highEmoji = Down(0, 0, 0xD83D), lowEmoji = Down(0, 0, 0xDE00);
    const ConsoleKeyRecord highTag = Down(0, 0, 0xDB40), lowTag = Down(0, 0, 0xDC41);
    // A key-up record between the halves leaves the kept half alone, but another key drops it, so
    // the second half that follows b is a lone one and gives nothing. Two first halves and one
    // second half make a single '?'.
    const std::vector<PairCase> cases = {
        {"an emoji (Wine)", {highEmoji, lowEmoji}, {"?"}},
        // U+E0041, a tag character, is no character of its own: only a pair read right says so.
        {"a tag character", {highTag, lowTag}, {}},
        {"key-up records between the halves", {highEmoji, ConsoleKeyRecord{false, 0, 0, 0xD83D, 0}, lowEmoji}, {"?"}},
        {"a lone second half", {lowEmoji, Down('A', 0x1e, u'a')}, {"a"}},
        {"a first half, then a key", {highEmoji, Down('B', 0x30, u'b'), lowEmoji}, {"b"}},
        {"two first halves", {highTag, highEmoji, lowEmoji}, {"?"}},
    };
    for (const auto& c : cases) {
        // One translator for all records of a case; a new one for each record would lose the first
        // half.
        ConsoleKeyTranslator translator;
        std::vector<std::string> keys;
        for (const auto& r : c.records)
            if (std::string key = translator.Translate(r); !key.empty()) keys.push_back(key);
        // Comparing whole lists also catches a surplus key, such as a '?' for a lone half.
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

}  // namespace
