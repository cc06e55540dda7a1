/*
 * Converts byte by byte and keeps a waiting CR in pendingCr_ between calls, so a CR LF split
 * across two pieces still becomes one LF.
 */
#include "cli/Utf8Lines.h"

#include "platform/Cp437.h"

std::string Utf8Lines::Convert(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (pendingCr_) {
            pendingCr_ = false;
            if (b == '\n') {
                out += '\n';
                continue;
            }
        }
        // In CR CR LF the first CR is dropped and the second waits in its turn.
        if (b == '\r') pendingCr_ = true;
        else if (b >= 32 && b < 127) out += c;
        else out += cp437::GlyphUtf8(b);
    }
    return out;
}
