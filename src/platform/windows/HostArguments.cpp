#include "platform/HostArguments.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// UTF-16 to UTF-8; a lone surrogate (which no name of a file can hold) becomes U+FFFD.
std::string Utf8Of(const wchar_t* wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();  // the terminating zero
    return out;
}

UINT consoleOutputBefore = 0;

void GiveConsoleOutputBack() {
    if (consoleOutputBefore != 0) SetConsoleOutputCP(consoleOutputBefore);
}

}  // namespace

std::vector<std::string> HostArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::vector<std::string> HostArguments(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) args.push_back(Utf8Of(argv[k]));
    return args;
}

void PrepareStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);  // mrvn load reads a file's bytes there
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT before = GetConsoleOutputCP();
    if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        consoleOutputBefore = before;
        std::atexit(GiveConsoleOutputBack);
    }
}
