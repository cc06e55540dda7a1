#include "platform/PrinterText.h"

#include "platform/AnsiWriter.h"
#include "platform/Cp437.h"

namespace printertext {

std::string SpoolerUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) continue;
        if ((b >= 32 && b < 127) || b == '\r' || b == '\n') out += c;
        else out += cp437::GlyphUtf8(b);
    }
    return out;
}

char StandIn(char32_t u) {
    const int code = cp437::FromUnicode(u);
    return code >= 0 ? AsciiGlyph(static_cast<std::uint8_t>(code)) : '?';
}

std::string RawJobCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t u = cp437::DecodeUtf8(utf8.data(), utf8.size(), i);
        if (u == 0) continue;
        if (u == '\r' || u == '\n') {
            out += static_cast<char>(u);
            continue;
        }
        // Codes 1 to 31 and 127 are control codes in a raw job, whether they came as such or
        // as their glyphs (♪ is 13, a CR, to the device).
        const int code = u == 0xFFFFFFFF ? -1 : cp437::FromUnicode(u);
        if (code >= 32 && code != 127) out += static_cast<char>(code);
        else out += code < 0 ? '?' : StandIn(u);
    }
    return out;
}

}  // namespace printertext
