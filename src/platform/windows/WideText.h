// UTF-8, the program's form of a host text (paths, printer names, the environment, the
// arguments), to and from UTF-16, the form of the Windows calls. The one conversion of the
// Windows files: never through the ANSI code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 of `utf8`; nothing for a text that is not UTF-8 or holds a NUL, which no name
// may hold.
std::optional<std::wstring> WideOf(std::string_view utf8);
// The UTF-8 of `wide`; nothing for a text that is not UTF-16 (a lone surrogate).
std::optional<std::string> Utf8Of(std::wstring_view wide);

// The same for a text that is shown or printed rather than used as a name: what cannot be
// converted becomes U+FFFD, and a NUL stays.
std::wstring WideReplacing(std::string_view utf8);
std::string Utf8Replacing(std::wstring_view wide);
