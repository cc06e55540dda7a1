/*
 * Copies the arguments after the program name into strings, wide ones converted to UTF-8, and sets
 * the standard streams to binary, with UTF-8 console output until normal exit.
 */
#include "platform/HostArguments.h"
#include "platform/windows/WideText.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

UINT consoleOutputBefore = 0;

void GiveConsoleOutputBack() {
    if (consoleOutputBefore != 0) SetConsoleOutputCP(consoleOutputBefore);
}

}  // namespace

// Needs argc of at least 1, since the range starts at argv + 1.
std::vector<std::string> HostArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::vector<std::string> HostArguments(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) args.push_back(Utf8Replacing(argv[k]));  // a lone surrogate: U+FFFD, a name no file has
    return args;
}

void PrepareStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);  // mrvn load reads a file's bytes there
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT before = GetConsoleOutputCP();
    // 0 means the query failed, as without a console; only a real change registers the restoring.
    if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        consoleOutputBefore = before;
        std::atexit(GiveConsoleOutputBack);
    }
}
