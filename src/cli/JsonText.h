// The texts of a family in JSON: every byte of code page 437 (0 to 255) as the one character
// the screen shows for it (cp437::ToUtf8: bytes 1 to 31 and 127 as their glyphs "☺" to "▼" and
// "⌂", byte 0 as "␀"), and back.
#pragma once

#include <string>
#include <string_view>

// The code page 437 bytes of a JSON text into `bytes`. False, with `problem` saying why, for a
// character that has no code page 437 form, or a control character (U+0000 to U+001F, U+007F:
// their bytes are written as the glyphs), or in a memo's line (`memoLine`) the glyphs of the
// bytes 13 and 127, which end a line and a memo in a family file.
bool TextFromJson(std::string_view utf8, bool memoLine, std::string& bytes, std::string& problem);
