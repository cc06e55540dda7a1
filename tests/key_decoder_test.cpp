#include "platform/KeyDecoder.h"
#include "platform/PasteKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The braces build a string of exactly two bytes; made from a C string it would end at the leading
// zero. The cast is needed because codes such as 132 for Ctrl+PgUp do not fit a signed char, and
// braces reject narrowing.
std::string Ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Key texts as the program names them.
const std::string F1 = Ext(59), F2 = Ext(60), F3 = Ext(61), F4 = Ext(62), F5 = Ext(63), F6 = Ext(64),
                  F7 = Ext(65), F8 = Ext(66), F9 = Ext(67), F10 = Ext(68), Up = Ext(72), Down = Ext(80),
                  Left = Ext(75), Right = Ext(77), Home = Ext(71), End = Ext(79), PgUp = Ext(73),
                  PgDn = Ext(81), Ins = Ext(82), Del = Ext(83), CtrlLeft = Ext(115), CtrlRight = Ext(116),
                  CtrlEnd = Ext(117);

// Sets the two fields that tests vary and leaves the others, such as terminalKeys, at their
// defaults.
KeyDecoderSettings Settings(bool utf8, int escDelayMs) {
    KeyDecoderSettings s;
    s.utf8 = utf8;
    s.escDelayMs = escDelayMs;
    return s;
}

// Makes key texts readable in failure messages: each key in brackets, unprintable bytes as decimal
// numbers with a comma. Up, a zero byte and 72, comes out as [0,H], because 72 is also a printable
// letter.
std::string Printable(const std::vector<std::string>& keys) {
    std::string s;
    for (const auto& k : keys) {
        s += '[';
        // Reading the bytes as unsigned char makes those from 128 up print as 128 to 255 and not
        // as negative numbers.
        for (unsigned char c : k) s += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : std::to_string(c) + ",";
        s += ']';
    }
    return s;
}

// The first field is a label for failure messages and has no effect on decoding. An empty keys
// list means that the bytes must give no key at all.
struct Case {
    const char* terminal;
    std::string bytes;
    std::vector<std::string> keys;
};

void ExpectKeys(KeyDecoder& decoder, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // DecodeAll takes the row's bytes as the complete input, so a sequence still open at the
        // end of the string counts as cut short and is not continued by the next row.
        const auto keys = decoder.DecodeAll(c.bytes);
        EXPECT_EQ(keys, c.keys) << c.terminal << ": " << Printable({c.bytes}) << " gave " << Printable(keys);
    }
}

TEST(KeyDecoder, EveryKeyOfTheProgramFromEachTerminalFamily) {
    // The same key must give the same text whatever the terminal sends: Home arrives here as ESC [
    // H, ESC O H, ESC [ 1 ~ and ESC [ 7 ~. Rows with several sequences in a run also check that
    // each one ends exactly where the next begins.
    const std::vector<Case> cases = {
        // xterm, VTE, kitty in normal cursor mode.
        {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {Up, Down, Right, Left}},
        {"xterm", "\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Home, End, Ins, Del, PgUp, PgDn}},
        {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F1, F2, F3, F4}},
        {"xterm", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F5, F6, F7, F8, F9, F10}},
        {"xterm", "\x1b[1;5D\x1b[1;5C\x1b[1;5F", {CtrlLeft, CtrlRight, CtrlEnd}},
        // xterm in application cursor mode (what its terminfo lists).
        {"xterm app", "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF", {Up, Down, Right, Left, Home, End}},
        // tmux and screen.
        {"tmux", "\x1b[1~\x1b[4~\x1b[4;5~", {Home, End, CtrlEnd}},
        {"tmux", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F1, F2, F3, F4}},
        {"tmux", "\x1b[1;5D\x1b[1;5C", {CtrlLeft, CtrlRight}},
        // rxvt and urxvt.
        {"rxvt", "\x1b[7~\x1b[8~\x1b[11~\x1b[15~", {Home, End, F1, F5}},
        {"rxvt", "\x1bOd\x1bOc\x1b[8^", {CtrlLeft, CtrlRight, CtrlEnd}},
        // The Linux console.
        {"linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F1, F2, F3, F4, F5}},
        {"linux", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Home, End, Ins, Del, PgUp, PgDn}},
        // Plain keys, the same everywhere.
        {"plain", "\r\n\t ", {"\r", "\r", "\t", " "}},
        {"plain", std::string("\x08\x7f", 2), {"\b", "\b"}},
        {"plain", "\x03\x04\x0e\x1a\x1f", {"\x03", "\x04", "\x0e", "\x1a", "\x1f"}},
        {"plain", "aZ9", {"a", "Z", "9"}},
    };
    KeyDecoder decoder;
    ExpectKeys(decoder, cases);
}

TEST(KeyDecoder, EscapeAltAndBrokenSequences) {
    const std::vector<Case> cases = {
        {"lone Esc", "\x1b", {"\x1b"}},
        {"Esc Esc", "\x1b\x1b", {"\x1b", "\x1b"}},
        {"Esc then Up", "\x1b\x1b[A", {"\x1b", Up}},
        // Alt+letter is never Esc followed by the letter: DOS's Alt code, or nothing.
        {"Alt+x", "\x1bx", {Ext(45)}},
        {"Alt+Q", "\x1bQ", {Ext(16)}},
        {"Alt+.", "\x1b.", {}},
        {"Alt+[", "\x1b[", {}},
        {"Alt+O", "\x1bO", {Ext(24)}},
        {"Alt+Enter", "\x1b\r", {}},
        {"Alt+e acute", "\x1b\xc3\xa9", {}},
        // Unknown sequences are read to their end and dropped; what follows comes through.
        {"unknown ~", "\x1b[99~a", {"a"}},
        {"device reply", "\x1b[?1;2cb", {"b"}},
        {"unknown final", "\x1b[1;5Xc", {"c"}},
        {"intermediate", "\x1b[1 qd", {"d"}},
        {"a paste's end mark alone", "\x1b[201~e", {"e"}},
        {"unknown SS3", "\x1bO~f", {"f"}},
        {"long parameters", "\x1b[" + std::string(200, '1') + ";5Dg", {"g"}},
        // Cut short: by the end of input, or by a byte that cannot be part of it.
        {"cut short", "\x1b[1;5", {}},
        {"cut by a key", "\x1b[1;5\r", {"\r"}},
        {"cut by Esc", "\x1b[1\x1b[B", {Down}},
    };
    KeyDecoder decoder;
    ExpectKeys(decoder, cases);
}

TEST(KeyDecoder, ModifiedKeysGiveTheDosCodes) {
    // The modifier parameter is 1 plus Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl and 6 is
    // Ctrl+Shift, which is treated as Ctrl. Shift+Left falls back to plain Left. For letters Ctrl
    // keeps the low five bits: 99 gives 3 and 78 gives 14. Minus needs its own rule, since 45
    // would give 13, which is Enter, and not 0x1f.
    const std::vector<Case> cases = {
        {"Shift+F1", "\x1b[1;2P", {Ext(84)}},
        {"Shift+F10", "\x1b[21;2~", {Ext(93)}},
        {"Ctrl+F5", "\x1b[15;5~", {Ext(98)}},
        {"Alt+F4", "\x1b[1;3S", {Ext(107)}},
        {"Ctrl+Home", "\x1b[1;5H", {Ext(119)}},
        {"Ctrl+PgUp", "\x1b[5;5~", {Ext(132)}},
        {"Ctrl+PgDn", "\x1b[6;5~", {Ext(118)}},
        {"Ctrl+Up", "\x1b[1;5A", {Ext(141)}},
        {"Ctrl+Down", "\x1b[1;5B", {Ext(145)}},
        {"Shift+Left", "\x1b[1;2D", {Left}},
        {"Ctrl+Shift+Left", "\x1b[1;6D", {CtrlLeft}},
        {"Shift+Tab", "\x1b[Z", {Ext(15)}},
        {"rxvt Ctrl+Home", "\x1b[7^", {Ext(119)}},
        {"rxvt Shift+Insert", "\x1b[2$", {Ins}},
        {"old SS3 modifier", "\x1bO5D", {CtrlLeft}},
        // xterm's modifyOtherKeys and kitty's CSI u.
        {"Ctrl+minus", "\x1b[27;5;45~", {"\x1f"}},
        {"Ctrl+minus", "\x1b[45;5u", {"\x1f"}},
        {"Ctrl+c", "\x1b[99;5u", {"\x03"}},
        {"Ctrl+N", "\x1b[27;6;78~", {"\x0e"}},
        {"Enter", "\x1b[13u", {"\r"}},
        {"keypad", "\x1bOM\x1bOq\x1bOk", {"\r", "1", "+"}},
    };
    KeyDecoder decoder;
    ExpectKeys(decoder, cases);
}

TEST(KeyDecoder, TypedCharactersBecomeCodePage437) {
    KeyDecoder utf8;
    ExpectKeys(utf8, {
        {"e acute", "\xc3\xa9", {"\x82"}},
        {"box corner", "\xe2\x95\x94", {"\xc9"}},
        {"no-break space", "\xc2\xa0", {"\xff"}},
        // Outside CP437: the closest form there, else '?'; a control code's glyph is '?' too.
        {"euro", "\xe2\x82\xac" "a", {"?", "a"}},
        {"o double acute", "\xc5\x91" "b", {"\x94", "b"}},
        {"L with stroke", "\xc5\x81ukasz", {"L", "u", "k", "a", "s", "z"}},
        {"em dash", "\xe2\x80\x94", {"-"}},
        {"emoji", "\xf0\x9f\x98\x80" "c", {"?", "c"}},
        {"pointer glyph", "\xe2\x96\xba" "d", {"?", "d"}},
        // A mark that is no character of its own goes; broken bytes too.
        {"combining acute", "e\xcc\x81", {"e"}},
        {"broken", "\xc3" "e\xa9" "f", {"e", "f"}},
        {"overlong", "\xe0\x81\x81" "g", {"g"}},
    });
    KeyDecoder latin1(Settings(false, 25));
    ExpectKeys(latin1, {
        {"latin-1", "\xe9\xc7\xa0", {"\x82", "\x80", "\xff"}},
        {"C1 control", "\x85" "a", {"a"}},
        {"no CP437 glyph", "\xbe" "b", {"?", "b"}},
        {"close form", "\xc0", {"A"}},
    });
}

TEST(KeyDecoder, AltWithADigitIsAFunctionKey) {
    KeyDecoder decoder;
    ExpectKeys(decoder, {
        {"Alt+1 to Alt+0", "\x1b" "1\x1b" "2\x1b" "3\x1b" "4\x1b" "5\x1b" "6\x1b" "7\x1b" "8\x1b" "9\x1b" "0",
         {F1, F2, F3, F4, F5, F6, F7, F8, F9, F10}},
        {"kitty Alt+1", "\x1b[49;3u", {F1}},
        {"modifyOtherKeys Alt+0", "\x1b[27;3;48~", {F10}},
        // The other Alt keys keep their DOS codes.
        {"Alt+minus, Alt+=", "\x1b-\x1b=", {Ext(130), Ext(131)}},
        {"Esc Esc 1", "\x1b\x1b" "1", {"\x1b", F1}},
    });
}

TEST(KeyDecoder, CtrlMinusAndCtrlYAndWhatModifyOtherKeysReports) {
    KeyDecoder decoder;
    ExpectKeys(decoder, {
        {"Ctrl+minus as a VT sends it", "\x1f", {"\x1f"}},
        {"xterm modifyOtherKeys", "\x1b[27;5;45~", {"\x1f"}},
        {"xterm modifyOtherKeys, Ctrl+Shift+minus", "\x1b[27;6;95~", {"\x1f"}},
        {"kitty", "\x1b[45;5u", {"\x1f"}},
        {"kitty with the event type", "\x1b[45;5:1u", {"\x1f"}},
        {"Ctrl+Y", "\x19", {"\x19"}},
        {"kitty Ctrl+Y", "\x1b[121;5u", {"\x19"}},
        // Keys that modifyOtherKeys reports with Ctrl and that have no control code of their
        // own: what the terminal sends for them without it.
        {"Ctrl+Enter", "\x1b[27;5;13~\x1b[13;5u", {"\r", "\r"}},
        {"Ctrl+Tab", "\x1b[27;5;9~", {"\t"}},
        {"Ctrl+Esc", "\x1b[27;5;27~", {"\x1b"}},
    });
}

// The text of a paste as its key text.
std::string Paste(const std::string& text) { return PasteKey(text); }

TEST(KeyDecoder, APasteIsOneKeyWhateverItHolds) {
    const std::string start = "\x1b[200~", end = "\x1b[201~";
    KeyDecoder decoder;
    ExpectKeys(decoder, {
        {"text", start + "Ann Jones" + end, {Paste("Ann Jones")}},
        {"keys around it", "a" + start + "b" + end + "\r", {"a", Paste("b"), "\r"}},
        {"line breaks", start + "1\r\n2\n3\r4\r\r5\n" + end, {Paste("1\r2\r3\r4\r\r5\r")}},
        {"tabs", start + "a\tb" + end, {Paste("a b")}},
        // The measured fault: a name, a line break, F4 and "y" were a revision finished, a
        // delete and its answer. In a paste they are text.
        {"command keys", start + "Bob\r\x1bOSy" + end, {Paste("Bob\rOSy")}},
        {"control codes", start + std::string("a\0b\x07" "c\x03\x7f" "d\x1b[Ae\x1b", 13) + end, {Paste("abcd[Ae")}},
        {"a start mark inside", start + "x" + start + "y" + end, {Paste("x[200~y")}},
        {"an end mark cut short", start + "x\x1b[201y" + end, {Paste("x[201y")}},
        {"characters as typed", start + "\xc5\x81ukasz \xe2\x80\x94 \xe2\x99\xa5\xcc\x81\xc3\xa9" + end, {Paste("Lukasz - ?\x82")}},
        {"nothing", start + end + start + "\x07" + end, {}},
        {"not ended", start + "abc", {Paste("abc")}},
    });
    // A paste that a string does not end is ended with it: the next string is keys again.
    EXPECT_EQ(decoder.DecodeAll("\r"), std::vector<std::string>{"\r"});

    KeyDecoder latin1(Settings(false, 25));
    ExpectKeys(latin1, {{"ISO-8859-1", start + "\xe9\xc0\xbe" + end, {Paste("\x82" "A?")}}});
}

TEST(KeyDecoder, APasteBeyondTheLimitIsKeptToItAndNoneOfItLeaks) {
    KeyDecoder decoder;
    const std::string text(KeyDecoder::PasteLimit + 100, 'x');
    const auto keys = decoder.DecodeAll("\x1b[200~" + text + "\r\x1bOS\x1b[201~\r");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], Paste(text.substr(0, KeyDecoder::PasteLimit)));
    EXPECT_EQ(keys[1], "\r");
}

TEST(KeyDecoder, TerminalKeyStringsComeFirstLongestMatch) {
    KeyDecoderSettings settings;
    // Pairs of a byte string and the key text it stands for. In the "shorter" row below, the
    // decoder has to look past ESC X for a possible Y, finds Z, settles for F1 and still delivers
    // the Z.
    settings.terminalKeys = {
        {"\x1bOP", F5},                // the terminal's own meaning wins over the built-in one
        {"\x1bX", F1}, {"\x1bXY", F2},  // a string that begins another
        {"\x1b[1;5D", "\x1b"},
        {"\x1b[11~", ""},  // a string with no key text is left out
    };
    KeyDecoder decoder(settings);
    ExpectKeys(decoder, {
        {"own", "\x1bOP", {F5}},
        {"longest", "\x1bXY", {F2}},
        {"shorter", "\x1bXZ", {F1, "Z"}},
        {"shorter at the end", "\x1bX", {F1}},
        {"own CSI", "\x1b[1;5D", {"\x1b"}},
        {"built-in stays", "\x1b[11~", {F1}},
    });
}

// Bytes that arrive at given times (milliseconds) on a clock that waits only as asked.
class TimedSource : public ByteSource {
public:
    // at is an absolute time, not a gap. Entries must be in order of time, since Next looks only
    // at the first one not yet read.
    struct Byte { int at; int value; };
    explicit TimedSource(std::vector<Byte> bytes) : bytes_(std::move(bytes)) {}
    // A negative timeout waits for as long as it takes, zero takes just what is already there, and
    // -1 means that nothing came.
    int Next(int timeoutMs) override {
        // Bytes put back come first and cost no time. They form a stack, so several bytes must be
        // put back last one first to be read again in their old order.
        if (!back_.empty()) {
            const int b = back_.back();
            back_.pop_back();
            return b;
        }
        // With the clock at 0 and a timeout of 25, a byte due at 10 is returned and the clock
        // moves to 10. One due at 40 is left for a later call.
        if (pos_ < bytes_.size() && (timeoutMs < 0 || bytes_[pos_].at <= now_ + timeoutMs)) {
            // A byte that was due earlier must not turn the clock back.
            now_ = std::max(now_, bytes_[pos_].at);
            return bytes_[pos_++].value;
        }
        // A wait in vain uses up its whole timeout. Without this the clock would stand still and a
        // byte due later could stay out of reach however often Next was called.
        if (timeoutMs > 0) now_ += timeoutMs;
        return -1;
    }
    void Unget(int b) override { back_.push_back(b); }

private:
    std::vector<Byte> bytes_;
    std::size_t pos_ = 0;
    std::vector<int> back_;
    int now_ = 0;
};

std::vector<std::string> ReadAll(KeyDecoder& decoder, TimedSource& in) {
    std::vector<std::string> keys;
    // The 1000 ms are longer than any gap used below, so reading ends when the bytes run out and
    // not during a pause. Dropped sequences give an empty text and are skipped without ending the
    // loop.
    while (auto key = decoder.Read(in, 1000))
        if (!key->empty()) keys.push_back(*key);
    return keys;
}

TEST(KeyDecoder, EscIsAKeyWhenNothingFollowsInTime) {
    // With delay 25 and gap 40 the wait for a second byte ends at 25, so Esc is delivered alone
    // and "[" and "A" follow as typed characters. With delay 100 the same gap is short enough and
    // the three bytes are Up.
    const struct {
        int escDelay;
        int gap;  // milliseconds between ESC and "[A"
        std::vector<std::string> keys;
    } cases[] = {
        {25, 0, {Up}},
        {25, 10, {Up}},
        {25, 40, {"\x1b", "[", "A"}},
        {100, 40, {Up}},
        {100, 150, {"\x1b", "[", "A"}},
        {0, 1, {"\x1b", "[", "A"}},
    };
    for (const auto& c : cases) {
        // Both bytes after Esc share one arrival time, so the gap in question is the one directly
        // after Esc.
        TimedSource in({{0, 0x1b}, {c.gap, '['}, {c.gap, 'A'}});
        KeyDecoder decoder(Settings(true, c.escDelay));
        EXPECT_EQ(ReadAll(decoder, in), c.keys) << "delay " << c.escDelay << ", gap " << c.gap;
    }
}

TEST(KeyDecoder, AnEscAndADigitLaterAreEscAndTheDigit) {
    TimedSource in({{0, 0x1b}, {40, '1'}});
    KeyDecoder decoder;
    EXPECT_EQ(ReadAll(decoder, in), (std::vector<std::string>{"\x1b", "1"}));
}

std::vector<TimedSource::Byte> At(int ms, const std::string& bytes) {
    std::vector<TimedSource::Byte> out;
    for (unsigned char c : bytes) out.push_back({ms, c});
    return out;
}

std::vector<TimedSource::Byte> operator+(std::vector<TimedSource::Byte> a, const std::vector<TimedSource::Byte>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(KeyDecoder, APasteSplitAcrossReads) {
    const int pause = KeyDecoder::PastePauseMs;
    const struct {
        const char* name;
        std::vector<TimedSource::Byte> bytes;
        std::vector<std::string> keys;
    } cases[] = {
        {"the start mark split", At(0, "\x1b[2") + At(10, "00~ab\r\x1bOS\x1b[201~") + At(20, "\r"), {Paste("ab\rOS"), "\r"}},
        {"the end mark split", At(0, "\x1b[200~ab\r\x1b[2") + At(300, "01~\r"), {Paste("ab\r"), "\r"}},
        {"the end mark split after its ESC", At(0, "\x1b[200~ab\x1b") + At(300, "[201~y"), {Paste("ab"), "y"}},
        // A pause longer than the decoder waits inside a paste: what came is given, and the
        // rest is paste too, the CR LF across the pause one line break.
        {"a pause inside", At(0, "\x1b[200~ab\r") + At(pause + 500, "\ncd\x1bOSy\x1b[201~y"), {Paste("ab\r"), Paste("cdOSy"), "y"}},
        {"a pause before the end mark", At(0, "\x1b[200~ab") + At(pause + 500, "\x1b[201~\r"), {Paste("ab"), "\r"}},
        {"a UTF-8 character split", At(0, "\x1b[200~\xc5") + At(300, "\x81\x1b[201~"), {Paste("L")}},
    };
    for (const auto& c : cases) {
        TimedSource in(c.bytes);
        KeyDecoder decoder;
        EXPECT_EQ(ReadAll(decoder, in), c.keys) << c.name;
    }
}

TEST(KeyDecoder, ReadTellsATimeoutFromADroppedSequence) {
    KeyDecoder decoder;
    StringByteSource empty("");
    EXPECT_FALSE(decoder.Read(empty, 0).has_value());
    StringByteSource unknown("\x1b[99~");
    const auto key = decoder.Read(unknown, 0);
    // ASSERT and not EXPECT, because the next line dereferences key and must not run when it is
    // empty.
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, "");
    // The final ~ has to be consumed as well; left in the source, it would be read next as a typed
    // character.
    EXPECT_TRUE(unknown.AtEnd());
}

}  // namespace
