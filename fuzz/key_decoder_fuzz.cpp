// libFuzzer target for the key decoder. The input chooses the decoder's settings and when the
// bytes arrive, then is read key by key as the terminal console polls for keys. Every key must
// be a key text (one byte that is not 0, or 0 and a scan code that is not 0, or a paste of
// printable codes and line breaks), every read must
// take at least one byte, each byte put back must be the last one taken, and reading must end
// with every byte taken.
//
// Input: byte 0 the settings (bit 0 ISO-8859-1 in place of UTF-8, bits 1-2 the number of
// terminal key strings, bits 3-4 the Esc delay: 0, 1, 25 or 100 ms); bytes 1-4 a pause mask
// (bit i mod 32 set: a pause longer than the Esc delay before key byte i); then each terminal
// key string: a length byte (1 to 8 bytes after the ESC), the bytes, a byte that picks the key
// text from the terminfo key names; the rest is what the keyboard sends. A short input is all
// keyboard bytes, with the default settings.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyDecoder.h"
#include "platform/PasteKey.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    std::abort();
}

// The keyboard's bytes on a clock that moves only when a read waits: byte i arrives at
// arrival_[i]; a byte that was put back is there again at once.
class PacedSource : public ByteSource {
public:
    PacedSource(std::string_view bytes, std::uint32_t pauses, int pauseMs) : bytes_(bytes) {
        int at = 0;
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            if ((pauses >> (i % 32)) & 1u) at += pauseMs;
            arrival_.push_back(at);
        }
    }
    int Next(int timeoutMs) override {
        if (pos_ >= bytes_.size()) return -1;
        if (pos_ >= reached_) {
            const int due = arrival_[pos_];
            if (timeoutMs >= 0 && due > now_ + timeoutMs) {
                now_ += timeoutMs;
                return -1;
            }
            if (due > now_) now_ = due;
            reached_ = pos_ + 1;
        }
        return static_cast<unsigned char>(bytes_[pos_++]);
    }
    void Unget(int byte) override {
        if (pos_ == 0 || byte != static_cast<unsigned char>(bytes_[pos_ - 1])) Fail("a byte put back that was not the last one read");
        --pos_;
    }
    // Waits for the next byte, as the console's poll loop does when no key is there.
    void WaitForNext() {
        if (pos_ < bytes_.size() && arrival_[pos_] > now_) now_ = arrival_[pos_];
    }
    std::size_t Taken() const { return pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    std::string_view bytes_;
    std::vector<int> arrival_;
    std::size_t pos_ = 0, reached_ = 0;
    int now_ = 0;
};

// A paste: text of printable codes and line breaks ('\r'), no longer than the decoder keeps.
bool WellFormedPaste(const std::string& key) {
    const std::string_view text = PastedText(key);
    if (text.empty() || text.size() > KeyDecoder::PasteLimit) return false;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b != '\r' && (b < 32 || b == 127)) return false;
    }
    return true;
}

bool WellFormed(const std::string& key) {
    if (key.size() == 1) return key[0] != '\0';
    if (IsPasteKey(key)) return WellFormedPaste(key);
    return key.size() == 2 && key[0] == '\0' && key[1] != '\0';
}

struct Setup {
    KeyDecoderSettings settings;
    std::uint32_t pauses = 0;
    std::string_view keyboard;
};

Setup Parse(std::string_view in) {
    Setup s;
    s.keyboard = in;
    if (in.size() < 5) return s;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    const unsigned flags = byte(0);
    static constexpr int kDelays[] = {0, 1, 25, 100};
    s.settings.utf8 = (flags & 1u) == 0;
    s.settings.escDelayMs = kDelays[(flags >> 3) & 3u];
    for (int i = 1; i <= 4; ++i) s.pauses = s.pauses << 8 | byte(static_cast<std::size_t>(i));
    std::size_t at = 5;
    const auto& names = TerminfoKeyNames();
    for (unsigned k = 0; k < ((flags >> 1) & 3u); ++k) {
        if (at >= in.size()) break;
        const std::size_t len = 1 + byte(at) % 8;
        if (at + 1 + len + 1 > in.size()) break;
        const std::string bytes = "\x1b" + std::string(in.substr(at + 1, len));
        s.settings.terminalKeys.emplace_back(bytes, names[byte(at + 1 + len) % names.size()].second);
        at += len + 2;
    }
    s.keyboard = in.substr(at);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Setup s = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    KeyDecoder decoder(s.settings);
    PacedSource in(s.keyboard, s.pauses, s.settings.escDelayMs + 1);
    bool waited = false;
    while (!in.AtEnd()) {
        const std::size_t before = in.Taken();
        const std::optional<std::string> key = decoder.Read(in, 0);
        if (!key) {
            // Nothing there yet: the next byte is on its way. Waiting twice in a row is a hang.
            if (in.Taken() != before) Fail("a read that found no key kept bytes");
            if (waited) Fail("no key after waiting for the next byte");
            in.WaitForNext();
            waited = true;
            continue;
        }
        waited = false;
        if (in.Taken() <= before) Fail("a key read took no byte");
        if (!key->empty() && !WellFormed(*key)) Fail("a key that is not a key text");
    }
    if (decoder.Read(in, 0).has_value()) Fail("a key after the last byte");
    return 0;
}
