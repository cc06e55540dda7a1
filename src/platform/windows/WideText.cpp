/*
 * Converts host text between UTF-8 and UTF-16. Widen and Narrow do the work, and the flags passed
 * to them set how strict they are: WideOf and Utf8Of give no value for bad input, while the
 * Replacing pair passes 0 and carries on.
 */
#include "platform/windows/WideText.h"

#include "platform/windows/WindowsApi.h"

namespace {

// MB_ERR_INVALID_CHARS and WC_ERR_INVALID_CHARS make the calls refuse what they would otherwise
// replace with U+FFFD.
std::optional<std::wstring> Widen(std::string_view utf8, DWORD flags) {
    // The Windows call fails on a length of 0, which would make an empty text look invalid.
    if (utf8.empty()) return std::wstring();
    // The length is passed explicitly, so n counts no ending NUL: the two bytes C3 A9 give n = 1.
    const int n = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::optional<std::string> Narrow(std::wstring_view wide, DWORD flags) {
    if (wide.empty()) return std::string();
    const int n = ::WideCharToMultiByte(CP_UTF8, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, flags, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::optional<std::wstring> WideOf(std::string_view utf8) {
    if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
    return Widen(utf8, MB_ERR_INVALID_CHARS);
}

std::optional<std::string> Utf8Of(std::wstring_view wide) { return Narrow(wide, WC_ERR_INVALID_CHARS); }

std::wstring WideReplacing(std::string_view utf8) { return Widen(utf8, 0).value_or(std::wstring()); }

std::string Utf8Replacing(std::wstring_view wide) { return Narrow(wide, 0).value_or(std::string()); }
