/*
 * Converts between UTF-8 and UTF-16 in two calls each way: the first asks for the length, the
 * second fills a string of that size. PrinterWide refuses bad input, while PrinterUtf8 replaces
 * it.
 */
#include "platform/windows/PrinterWide.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

std::optional<std::wstring> PrinterWide(std::string_view utf8) {
    // A NUL is valid UTF-8, so the conversion itself would let it through.
    if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
    if (utf8.empty()) return std::wstring();
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string PrinterUtf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}
