#include "platform/KeyDecoder.h"

#include <cstring>
#include <string_view>

#include "platform/Cp437Nearest.h"
#include "platform/PasteKey.h"

namespace {

constexpr int kEsc = 0x1b;

std::string Ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Modifier bits as xterm counts them in its parameter (1 + the sum): Shift 1, Alt 2, Ctrl 4,
// and Meta 8, which we take as Alt.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

int ModsFromParam(int param) {
    if (param < 2) return 0;
    const int bits = param - 1;
    return (bits & 7) | ((bits & 8) ? kAlt : 0);
}

// A cursor or editing key with its DOS codes alone, with Ctrl and with Alt. DOS gives the plain
// code for Shift with these keys.
struct NavKey {
    int plain, ctrl, alt;
};
constexpr NavKey kUp{72, 141, 152}, kDown{80, 145, 160}, kLeft{75, 115, 155}, kRight{77, 116, 157},
    kHome{71, 119, 151}, kEnd{79, 117, 159}, kPgUp{73, 132, 153}, kPgDn{81, 118, 161},
    kInsert{82, 146, 162}, kDelete{83, 147, 163};

std::string Nav(const NavKey& k, int mods) {
    if (mods & kAlt) return Ext(k.alt);
    if (mods & kCtrl) return Ext(k.ctrl);
    return Ext(k.plain);
}

// Function key n (1 to 12) with its modifiers, as DOS codes it: F1-F10 are 59-68, with Shift
// 84-93, Ctrl 94-103, Alt 104-113; F11 and F12 133/134, 135/136, 137/138, 139/140.
std::string Function(int n, int mods) {
    if (n < 1 || n > 12) return "";
    int plain, shift, ctrl, alt;
    if (n <= 10) {
        plain = 58 + n, shift = 83 + n, ctrl = 93 + n, alt = 103 + n;
    } else {
        plain = 122 + n, shift = 124 + n, ctrl = 126 + n, alt = 128 + n;
    }
    if (mods & kAlt) return Ext(alt);
    if (mods & kCtrl) return Ext(ctrl);
    if (mods & kShift) return Ext(shift);
    return Ext(plain);
}

// Alt with a character key: DOS gives the key's scan code for letters, '-' and '='. Alt with a
// digit is a function key (Alt+1 F1, ..., Alt+0 F10): some terminals keep a function key for
// themselves (GNOME Terminal F10, others F1 or F11), and every terminal can send these.
std::string AltKey(int c) {
    static constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr int kRowStart[] = {16, 30, 44};
    if (c >= 'a' && c <= 'z') c -= 32;
    for (int r = 0; r < 3; ++r) {
        if (c < 'A' || c > 'Z') break;
        if (const char* hit = std::strchr(kRows[r], c)) return Ext(kRowStart[r] + static_cast<int>(hit - kRows[r]));
    }
    if (c >= '1' && c <= '9') return Function(c - '0', 0);
    if (c == '0') return Function(10, 0);
    if (c == '-') return Ext(130);
    if (c == '=') return Ext(131);
    return "";
}

// A typed character: the code page 437 byte that stands for it (never a control code, so a
// glyph such as "►", code 16, is not taken for a control key), or nothing for a mark that is no
// character of its own.
std::string Character(char32_t u) {
    const int code = cp437::Nearest(u);
    if (code < 0) return "";
    return std::string(1, static_cast<char>(code));
}

// A single byte below 128 as a key.
std::string PlainByte(int b) {
    switch (b) {
        case 10: return "\r";     // a terminal's Enter may come as line feed
        case 127: return "\b";    // most terminals send DEL for Backspace
        case 0: return Ext(3);    // Ctrl+@ / Ctrl+Space, which DOS gives as 0 and 3
        default: return std::string(1, static_cast<char>(b));
    }
}

// A key that the kitty and xterm "modify other keys" forms name by its Unicode value.
std::string UnicodeKey(long code, int mods) {
    if (code < 0 || code > 0x10FFFF) return "";
    if (mods & kAlt) return code < 128 ? AltKey(static_cast<int>(code)) : "";
    if (mods & kCtrl) {
        if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 1));
        if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 1));
        switch (code) {
            case '-': case '_': return "\x1f";
            case '[': return "\x1b";
            case '\\': return "\x1c";
            case ']': return "\x1d";
            case '^': case '6': return "\x1e";
            case '@': case ' ': case '2': return Ext(3);
            case 8: case 127: return "\b";
            // Keys with no control code of their own stay what they are without Ctrl, as a
            // terminal sends them when it does not report the modifier.
            case 13: return "\r";
            case 9: return "\t";
            case 27: return "\x1b";
            default: return "";
        }
    }
    switch (code) {
        case 13: return "\r";
        case 27: return "\x1b";
        case 9: return (mods & kShift) ? Ext(15) : "\t";
        case 8: case 127: return "\b";
        default: break;
    }
    if (code >= 'a' && code <= 'z' && (mods & kShift)) return std::string(1, static_cast<char>(code - 32));
    if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
    return Character(static_cast<char32_t>(code));
}

// The numbers of a parameter string "1;5" (a sub-parameter after ':' is left out); a missing
// number is 0.
std::vector<long> Numbers(const std::string& params) {
    std::vector<long> out{0};
    bool sub = false;
    for (char c : params) {
        if (c == ';') {
            out.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (!sub && c >= '0' && c <= '9' && out.back() < 100000) {
            out.back() = out.back() * 10 + (c - '0');
        }
    }
    return out;
}

bool IsParam(int c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(int c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(int c) { return c >= 0x40 && c <= 0x7E; }

// The keys that CSI and SS3 sequences both name by their final letter.
std::string LetterKey(int final, int mods) {
    switch (final) {
        case 'A': return Nav(kUp, mods);
        case 'B': return Nav(kDown, mods);
        case 'C': return Nav(kRight, mods);
        case 'D': return Nav(kLeft, mods);
        case 'H': return Nav(kHome, mods);
        case 'F': return Nav(kEnd, mods);
        case 'P': return Function(1, mods);
        case 'Q': return Function(2, mods);
        case 'R': return Function(3, mods);
        default: return Function(4, mods);  // 'S'
    }
}

}  // namespace

int StringByteSource::Next(int) {
    if (!back_.empty()) {
        const int b = back_.back();
        back_.pop_back();
        return b;
    }
    if (pos_ >= bytes_.size()) return -1;
    return static_cast<unsigned char>(bytes_[pos_++]);
}

constexpr int kPasteStart = 200;

KeyDecoder::KeyDecoder(KeyDecoderSettings settings) : settings_(std::move(settings)) {
    // Only key strings that start with ESC are looked at: a terminal's plain bytes mean what
    // they are.
    std::erase_if(settings_.terminalKeys, [](const auto& k) {
        return k.first.size() < 2 || k.first[0] != '\x1b' || k.second.empty();
    });
    if (settings_.escDelayMs < 0) settings_.escDelayMs = 0;
}

std::optional<std::string> KeyDecoder::Read(ByteSource& in, int timeoutMs) {
    const int b = in.Next(timeoutMs);
    if (b < 0) return std::nullopt;
    if (inPaste_) {
        in.Unget(b);
        return Paste(in);
    }
    if (b == kEsc) return Escape(in);
    if (b >= 0x80) return HighByte(in, b, settings_.escDelayMs);
    return PlainByte(b);
}

std::vector<std::string> KeyDecoder::DecodeAll(const std::string& bytes) {
    StringByteSource in(bytes);
    std::vector<std::string> keys;
    while (auto key = Read(in, 0))
        if (!key->empty()) keys.push_back(*key);
    inPaste_ = false;
    return keys;
}

std::string KeyDecoder::Escape(ByteSource& in) {
    const int c = in.Next(settings_.escDelayMs);
    if (c < 0) return "\x1b";
    if (c == kEsc) {
        // ESC ESC: the first is the Esc key, the second starts whatever comes next.
        in.Unget(c);
        return "\x1b";
    }
    if (c == '[') return ControlSequence(in);
    if (c == 'O') return SingleShift(in);
    if (auto key = TerminalKey(in, std::string{'\x1b', static_cast<char>(c)})) return *key;
    // ESC and one key: the key pressed with Alt (or Meta).
    if (c >= 0x80) {
        HighByte(in, c, settings_.escDelayMs);
        return "";
    }
    if (c < 0x20 || c == 0x7F) return "";
    return AltKey(c);
}

// ESC [ parameters intermediates final.
std::string KeyDecoder::ControlSequence(ByteSource& in) {
    const int delay = settings_.escDelayMs;
    int c = in.Next(delay);
    if (c < 0) return "";  // Alt+[ has no DOS code
    std::string seq = "\x1b[";
    if (c == '[') {
        // The Linux console's F1-F5: ESC [ [ A to E.
        const int d = in.Next(delay);
        if (d < 0) return "";
        if (!IsFinal(d)) {
            in.Unget(d);
            return "";
        }
        seq += '[';
        seq += static_cast<char>(d);
        if (auto key = TerminalKey(in, seq)) return *key;
        return d >= 'A' && d <= 'E' ? Function(d - 'A' + 1, 0) : "";
    }
    std::string params, inter;
    int final = 0;
    bool overlong = false;  // more than any key sends: junk, read to its end and dropped
    for (;;) {
        if (IsParam(c) && inter.empty()) {
            if (params.size() < 64) params += static_cast<char>(c);
            else overlong = true;
        } else if (c == '$' && inter.empty() && !params.empty() && params.find_first_not_of("0123456789") == std::string::npos) {
            final = c;  // rxvt ends Shift+key with '$' (ESC [ 2 $ is Shift+Insert)
            break;
        } else if (IsIntermediate(c) || IsParam(c)) {
            // (a parameter after an intermediate is malformed: read on to the final byte)
            if (inter.size() < 64) inter += static_cast<char>(c);
        } else if (IsFinal(c)) {
            final = c;
            break;
        } else {
            // A control byte or a character cannot be part of the sequence: it is a key of its
            // own, and the broken sequence before it is dropped.
            in.Unget(c);
            return "";
        }
        c = in.Next(delay);
        if (c < 0) return "";
    }
    if (overlong) return "";
    if (final == '~' && inter.empty() && params == std::to_string(kPasteStart)) {
        inPaste_ = true;
        pasteAfterCr_ = false;
        pasteKept_ = 0;
        return Paste(in);
    }
    seq += params;
    seq += inter;
    seq += static_cast<char>(final);
    if (auto key = TerminalKey(in, seq)) return *key;

    if (!inter.empty() || (!params.empty() && !(params[0] >= '0' && params[0] <= ';'))) return "";
    const std::vector<long> n = Numbers(params);
    const int mods = n.size() >= 2 ? ModsFromParam(static_cast<int>(n[1])) : 0;
    switch (final) {
        case 'A': case 'B': case 'C': case 'D': case 'H': case 'F': case 'P': case 'Q': case 'R': case 'S':
            return LetterKey(final, mods);
        case 'Z': return Ext(15);  // Shift+Tab
        case 'u': return UnicodeKey(n[0], mods);
        case '~': case '^': case '$': case '@': break;
        default: return "";
    }
    // ESC [ n ~ keys; rxvt marks Ctrl with '^', Shift with '$' and both with '@'.
    int keyMods = mods;
    if (final == '^') keyMods = kCtrl;
    if (final == '$') keyMods = kShift;
    if (final == '@') keyMods = kCtrl | kShift;
    if (final == '~' && n[0] == 27 && n.size() >= 3) return UnicodeKey(n[2], mods);  // xterm modifyOtherKeys
    switch (n[0]) {
        case 1: case 7: return Nav(kHome, keyMods);
        case 2: return Nav(kInsert, keyMods);
        case 3: return Nav(kDelete, keyMods);
        case 4: case 8: return Nav(kEnd, keyMods);
        case 5: return Nav(kPgUp, keyMods);
        case 6: return Nav(kPgDn, keyMods);
        case 11: case 12: case 13: case 14: case 15: return Function(static_cast<int>(n[0]) - 10, keyMods);
        case 17: case 18: case 19: case 20: case 21: return Function(static_cast<int>(n[0]) - 11, keyMods);
        case 23: case 24: return Function(static_cast<int>(n[0]) - 12, keyMods);
        default: return "";  // shifted F-keys of rxvt and the console (25~ on), a stray paste end, ...
    }
}

// ESC O final, the "application" form of cursor keys, F1-F4 and the keypad.
std::string KeyDecoder::SingleShift(ByteSource& in) {
    const int delay = settings_.escDelayMs;
    int c = in.Next(delay);
    if (c < 0) return AltKey('O');
    std::string params;
    bool overlong = false;
    while (IsParam(c)) {
        if (params.size() < 64) params += static_cast<char>(c);
        else overlong = true;
        c = in.Next(delay);
        if (c < 0) return "";
    }
    if (!IsFinal(c)) {
        in.Unget(c);
        return "";
    }
    if (overlong) return "";
    std::string seq = "\x1bO" + params;
    seq += static_cast<char>(c);
    if (auto key = TerminalKey(in, seq)) return *key;
    // Some terminals put the modifier here: ESC O 5 D, ESC O 1 ; 5 D.
    const int mods = params.empty() ? 0 : ModsFromParam(static_cast<int>(Numbers(params).back()));
    switch (c) {
        case 'A': case 'B': case 'C': case 'D': case 'H': case 'F': case 'P': case 'Q': case 'R': case 'S':
            return LetterKey(c, mods);
        // rxvt: Ctrl with the arrows.
        case 'a': return Nav(kUp, kCtrl);
        case 'b': return Nav(kDown, kCtrl);
        case 'c': return Nav(kRight, kCtrl);
        case 'd': return Nav(kLeft, kCtrl);
        // The keypad in application mode.
        case 'M': return "\r";
        case 'I': return "\t";
        case 'X': return "=";
        default: break;
    }
    if (c >= 'j' && c <= 'y') return std::string(1, "*+,-./0123456789"[c - 'j']);
    return "";
}

// A byte from 128 up: the start of a UTF-8 character (the rest of it within delayMs), or an
// ISO-8859-1 character.
std::string KeyDecoder::HighByte(ByteSource& in, int first, int delayMs) {
    if (!settings_.utf8) return Character(static_cast<char32_t>(first));
    int more;
    char32_t u;
    if (first >= 0xC2 && first <= 0xDF) more = 1, u = first & 0x1F;
    else if (first >= 0xE0 && first <= 0xEF) more = 2, u = first & 0x0F;
    else if (first >= 0xF0 && first <= 0xF4) more = 3, u = first & 0x07;
    else return "";  // a stray continuation byte or an invalid lead byte
    for (int k = 0; k < more; ++k) {
        const int c = in.Next(delayMs);
        if (c < 0) return "";
        if ((c & 0xC0) != 0x80) {
            in.Unget(c);
            return "";
        }
        u = (u << 6) | static_cast<char32_t>(c & 0x3F);
    }
    if ((more == 2 && u < 0x800) || (more == 3 && u < 0x10000)) return "";  // overlong
    return Character(u);
}

// The paste's text up to its end mark, or up to a pause (the reads that follow go on with it).
std::string KeyDecoder::Paste(ByteSource& in) {
    std::string text;
    for (;;) {
        const int c = in.Next(PastePauseMs);
        if (c < 0) break;
        if (c == kEsc) {
            if (PasteEnds(in)) {
                inPaste_ = false;
                break;
            }
            continue;  // a control code, left out; what follows it is text
        }
        AddPasted(in, text, c);
    }
    return text.empty() ? "" : PasteKey(text);
}

// After an ESC in a paste: whether the end mark's "[201~" follows. If not, what was read of it
// is put back, to be read as text.
bool KeyDecoder::PasteEnds(ByteSource& in) {
    static constexpr std::string_view kEnd = "[201~";
    std::string got;
    for (const char want : kEnd) {
        const int c = in.Next(PastePauseMs);
        if (c < 0) break;
        got += static_cast<char>(c);
        if (c != want) break;
    }
    if (got == kEnd) return true;
    for (std::size_t i = got.size(); i > 0; --i) in.Unget(static_cast<unsigned char>(got[i - 1]));
    return false;
}

// One byte of a paste (and the rest of its character) into its text.
void KeyDecoder::AddPasted(ByteSource& in, std::string& text, int byte) {
    const bool afterCr = pasteAfterCr_;
    pasteAfterCr_ = byte == '\r';
    std::string add;
    if (byte == '\n' && afterCr) return;  // CR LF is one line break
    if (byte == '\r' || byte == '\n') add = "\r";
    else if (byte == '\t') add = " ";
    else if (byte >= 0x80) add = HighByte(in, byte, PastePauseMs);
    else if (byte >= 0x20 && byte != 0x7F) add = std::string(1, static_cast<char>(byte));
    if (add.empty() || pasteKept_ >= PasteLimit) return;
    text += add;
    ++pasteKept_;
}

const std::string* KeyDecoder::FindTerminalKey(const std::string& seq) const {
    for (const auto& [bytes, key] : settings_.terminalKeys)
        if (bytes == seq) return &key;
    return nullptr;
}

bool KeyDecoder::TerminalKeyExtends(const std::string& seq) const {
    for (const auto& entry : settings_.terminalKeys)
        if (entry.first.size() > seq.size() && entry.first.compare(0, seq.size(), seq) == 0) return true;
    return false;
}

// The longest of the terminal's own key strings that is `start` or begins with it and goes on
// with the bytes that follow; what was read beyond the match is put back.
std::optional<std::string> KeyDecoder::TerminalKey(ByteSource& in, const std::string& start) {
    std::optional<std::string> best;
    if (const std::string* key = FindTerminalKey(start)) best = *key;
    std::string seq = start, extra;
    std::size_t bestExtra = 0;
    while (TerminalKeyExtends(seq)) {
        const int c = in.Next(settings_.escDelayMs);
        if (c < 0) break;
        seq += static_cast<char>(c);
        extra += static_cast<char>(c);
        if (const std::string* key = FindTerminalKey(seq)) {
            best = *key;
            bestExtra = extra.size();
        }
    }
    for (std::size_t i = extra.size(); i > bestExtra; --i) in.Unget(static_cast<unsigned char>(extra[i - 1]));
    return best;
}

const std::vector<std::pair<const char*, std::string>>& TerminfoKeyNames() {
    static const std::vector<std::pair<const char*, std::string>> names = {
        {"kcuu1", Ext(72)}, {"kcud1", Ext(80)}, {"kcub1", Ext(75)}, {"kcuf1", Ext(77)},
        {"khome", Ext(71)}, {"kend", Ext(79)},  {"kich1", Ext(82)}, {"kdch1", Ext(83)},
        {"kpp", Ext(73)},   {"knp", Ext(81)},   {"kf1", Ext(59)},   {"kf2", Ext(60)},
        {"kf3", Ext(61)},   {"kf4", Ext(62)},   {"kf5", Ext(63)},   {"kf6", Ext(64)},
        {"kf7", Ext(65)},   {"kf8", Ext(66)},   {"kf9", Ext(67)},   {"kf10", Ext(68)},
        {"kLFT5", Ext(115)}, {"kRIT5", Ext(116)}, {"kEND5", Ext(117)}, {"kHOM5", Ext(119)},
        {"kUP5", Ext(141)}, {"kDN5", Ext(145)}, {"kPRV5", Ext(132)}, {"kNXT5", Ext(118)},
        {"kcbt", Ext(15)},  {"kent", "\r"},
    };
    return names;
}
