/*
 * Converts a JSON text one character at a time and stops at the first that cannot be stored,
 * naming it by its position, counted from 1 in characters and not in bytes; after a failure the
 * output holds just what came before it.
 */
#include "cli/JsonText.h"

#include <cstdio>

#include "platform/Cp437.h"

namespace {

std::string CodePoint(char32_t u) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
    return buf;
}

}  // namespace

bool TextFromJson(std::string_view utf8, bool memoLine, std::string& bytes, std::string& problem) {
    bytes.clear();
    std::size_t i = 0;
    for (int at = 1; i < utf8.size(); ++at) {
        // The call moves i past the character it decodes, which is what brings the loop to its
        // end.
        const char32_t u = cp437::DecodeUtf8(utf8.data(), utf8.size(), i);
        if (u == 0xFFFFFFFF) {
            problem = "character " + std::to_string(at) + " is not UTF-8";
            return false;
        }
        if (u < 0x20 || u == 0x7F) {
            problem = "character " + std::to_string(at) + " is the control character " + CodePoint(u) +
                      " (bytes 0 to 31 and 127 are written as their glyphs, \"␀\", \"☺\" ... \"▼\", \"⌂\")";
            return false;
        }
        const int code = cp437::FromUnicode(u);
        if (code < 0) {
            problem = "character " + std::to_string(at) + " (" + CodePoint(u) + ") has no code page 437 form";
            return false;
        }
        // U+000D and U+007F themselves were refused above, so these codes can only come from their
        // glyphs, which other texts may hold.
        if (memoLine && (code == 13 || code == 127)) {
            problem = "character " + std::to_string(at) + " (" + CodePoint(u) + ", byte " + std::to_string(code) + ") ends " +
                      (code == 13 ? "a memo's line" : "a memo") + " in a family file and cannot stand in one";
            return false;
        }
        bytes += static_cast<char>(code);
    }
    return true;
}
