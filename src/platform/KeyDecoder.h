// Turns the bytes a terminal sends for the keyboard into the program's key texts: one byte for a
// plain key, a zero byte and the DOS scan code for an extended key (Ctrl+Left is 0 and 115).
//
// It understands the escape sequences of the xterm family (xterm, VTE, kitty, tmux, screen),
// of rxvt and of the Linux console without being told, and the terminal's own key strings from
// terminfo on top. A sequence that means nothing here is read to its end and dropped, so none of
// its bytes turn up as typed keys. Alt+1 to Alt+0 are F1 to F10, for terminals that keep a
// function key for themselves. A bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) is one key text
// of its own (PasteKey.h), whatever bytes it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where the decoder gets its bytes: the terminal, or a test's string.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte (0 to 255), or -1 when none arrived within timeoutMs milliseconds (0: only
    // what is already there, -1: as long as it takes).
    virtual int Next(int timeoutMs) = 0;
    // Puts a byte back: the next Next() gives it again (the last put back comes first).
    virtual void Unget(int byte) = 0;
};

// The bytes of a string, all of them already there; past the end every read times out.
class StringByteSource : public ByteSource {
public:
    explicit StringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
    int Next(int timeoutMs) override;
    void Unget(int byte) override { back_.push_back(byte); }
    bool AtEnd() const { return back_.empty() && pos_ >= bytes_.size(); }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    std::vector<int> back_;
};

struct KeyDecoderSettings {
    // Typed characters come as UTF-8; otherwise each byte from 128 up is an ISO-8859-1 character.
    bool utf8 = true;
    // How long after an ESC the rest of a sequence may take; when nothing follows in that time
    // the ESC was the Esc key. Also the longest pause inside a sequence.
    int escDelayMs = 25;
    // The terminal's own key strings (from terminfo), each with the key text it stands for.
    // Where one of them is longer than what the built-in rules would read, the longer one wins.
    std::vector<std::pair<std::string, std::string>> terminalKeys;
};

class KeyDecoder {
public:
    explicit KeyDecoder(KeyDecoderSettings settings = {});

    // Reads one key. No value: no byte came within timeoutMs. Otherwise the key text, which is
    // empty when the bytes read stand for no key the program knows (an unknown sequence, a
    // combining mark, Alt with a key DOS gives no code for): those bytes are consumed and
    // dropped. A typed character takes its code page 437 form (cp437::Nearest).
    //
    // A paste is read up to its end mark and given as one paste key text: its characters as
    // typed ones are, tabs as spaces, each line break (CR, LF or CR LF) as '\r', other control
    // codes left out, and an ESC that does not start the end mark left out with them (what
    // follows it is text). Its text is kept up to PasteLimit bytes. Should the terminal pause
    // for PastePauseMs in the middle of a paste, what came so far is given, and the reads that
    // follow go on with the paste until its end mark.
    std::optional<std::string> Read(ByteSource& in, int timeoutMs);

    // Every key of a byte string, dropped sequences left out (for tests and tools); a paste
    // that the string does not end is ended with it.
    std::vector<std::string> DecodeAll(const std::string& bytes);

    static constexpr int PastePauseMs = 1000;
    static constexpr std::size_t PasteLimit = 16384;

private:
    std::string Escape(ByteSource& in);
    std::string ControlSequence(ByteSource& in);
    std::string SingleShift(ByteSource& in);
    std::string HighByte(ByteSource& in, int first, int delayMs);
    std::string Paste(ByteSource& in);
    bool PasteEnds(ByteSource& in);
    void AddPasted(ByteSource& in, std::string& text, int byte);
    std::optional<std::string> TerminalKey(ByteSource& in, const std::string& start);
    const std::string* FindTerminalKey(const std::string& seq) const;
    bool TerminalKeyExtends(const std::string& seq) const;

    KeyDecoderSettings settings_;
    // The paste being read, between its start and end marks: whether one is, whether its last
    // byte was a CR (for CR LF across two reads), and how much of its text has been kept.
    bool inPaste_ = false;
    bool pasteAfterCr_ = false;
    std::size_t pasteKept_ = 0;
};

// The terminfo capability names of the keys the decoder asks the terminal about, with the key
// text of each (kcuu1 is Up, kLFT5 Ctrl+Left, ...).
const std::vector<std::pair<const char*, std::string>>& TerminfoKeyNames();
