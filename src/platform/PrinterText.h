// The text that a printer's sink gets, on every host. A spooler is never given a control code
// of a text as it is, only CR and LF, the line ends: a family file made by hand can hold ESC or
// BEL in its names and memos, and those must not command the printer.
#pragma once

#include <string>
#include <string_view>

namespace printertext {

// Code page 437 bytes as a spooler gets them: UTF-8, CR and LF as they are, no NUL (the
// readiness byte), every other control code as its glyph (ESC as ←, BEL as •).
std::string SpoolerUtf8(std::string_view cp437);

// A spooler's UTF-8 as a raw job gets it, for a printer whose spooler renders no text of its
// own and passes the bytes to the device: code page 437, CR and LF as they are; a control code
// or a glyph of one (← for ESC), or a character that code page 437 lacks, as its ASCII
// look-alike (<, o) or '?'. NUL is left out.
std::string RawJobCp437(std::string_view utf8);

// What stands for a character that the printer's character set lacks: the ASCII look-alike of
// its code page 437 glyph (box drawing as + - |, shades as #, arrows as < > ^ v), or '?'.
char StandIn(char32_t u);

}  // namespace printertext
