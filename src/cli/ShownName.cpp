/*
 * Builds the shown name byte by byte; bytes from 128 up pass unchanged, so UTF-8 names stay
 * readable.
 */
#include "cli/ShownName.h"

#include <cstdio>

std::string ShownName(std::string_view name, PathStyle style) {
    std::string shown;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127) {
            // Room for four characters, such as \x1B, and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            shown += hex;
        } else {
            if (c == '\\' && !IsPathSeparator(c, style)) shown += '\\';
            shown += c;
        }
    }
    return shown;
}
