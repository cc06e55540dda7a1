/*
 * Opens the named file, refuses a folder, then appends blocks of up to 64 KiB to the caller's
 * string until a read gives nothing.
 */
#include "platform/ReadWholeFile.h"

#include <cerrno>

#include "platform/HostFiles.h"

int ReadWholeFile(const std::string& path, std::string& bytes) {
    host::File file = host::kNoFile;
    if (const int e = host::Open(nullptr, path, host::kRead | host::kMayWait, 0, file)) return e;
    host::Status st;
    int e = host::StatusOf(file, st);
    if (e == 0 && st.Type == host::Kind::Directory) e = EISDIR;
    char buffer[1 << 16];
    while (e == 0) {
        std::size_t got = 0;
        e = host::ReadOn(file, buffer, sizeof buffer, got);
        // What was appended before an error stays in the string.
        if (e != 0 || got == 0) break;
        bytes.append(buffer, got);
    }
    host::Close(file);
    return e;
}
