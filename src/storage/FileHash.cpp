/*
 * Reads an open file from its first byte up to the length it had at the start, handing it on in
 * pieces. Copying and hashing both build on that one loop and carry the hash from piece to piece,
 * so the result does not depend on where the pieces are cut.
 */
#include "storage/FileHash.h"

#include <algorithm>

#include "platform/Files.h"
#include "shell/Program.h"

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        // Without the cast, a byte from 128 up could be negative as a char and would flip the
        // hash's upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool ReadWholeFile(Program& p, int handle, std::int64_t& size, const std::function<bool(std::string_view)>& piece) {
    size = 0;
    const std::int64_t length = p.Disk.Length(handle);
    if (length < 0) return false;
    while (size < length) {
        // File positions count from 1, so the next unread byte is at size + 1.
        const std::string_view chunk = p.Disk.ReadView(handle, size + 1);
        if (chunk.empty()) return false;  // shorter than it was, or a read failed
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(length - size, static_cast<std::int64_t>(chunk.size())));
        if (!piece(chunk.substr(0, n))) return false;
        size += static_cast<std::int64_t>(n);
    }
    return true;
}

bool CopyWholeFile(Program& p, int from, int to, std::int64_t& size, std::uint64_t& hash) {
    hash = kHashStart;
    std::int64_t at = 1;
    return ReadWholeFile(p, from, size, [&](std::string_view bytes) {
        hash = HashBytes(bytes, hash);
        const bool written = p.Disk.WriteBlock(to, at, bytes);
        at += static_cast<std::int64_t>(bytes.size());
        return written;
    });
}

bool HashOpenFile(Program& p, int handle, std::int64_t& size, std::uint64_t& hash) {
    hash = kHashStart;
    return ReadWholeFile(p, handle, size, [&](std::string_view bytes) {
        hash = HashBytes(bytes, hash);
        return true;
    });
}
