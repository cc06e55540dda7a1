// UTF-8, the program's form of a host text, to and from UTF-16, the form of the Windows calls
// that a printer port makes (paths, printer names, the environment).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 of `utf8`; nothing for a text that is not UTF-8 or holds a NUL, which no name
// may hold.
std::optional<std::wstring> PrinterWide(std::string_view utf8);
// The UTF-8 of `wide` (a lone surrogate becomes U+FFFD).
std::string PrinterUtf8(std::wstring_view wide);
