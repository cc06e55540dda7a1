/*
 * Overwrites a file in place with blocks of spaces, either through an open handle or by name with
 * removal afterwards.
 */
#include "storage/ShredFile.h"

#include <algorithm>
#include <cstdint>

#include "platform/Files.h"
#include "shell/Program.h"

bool OverwriteWithSpaces(Program& p, int handle) {
    const std::int64_t length = p.Disk.Length(handle);
    if (length < 0) return false;
    const std::string spaces(Files::BufferSize, ' ');
    // Offsets count from 0 but disk positions from 1: with a 10-byte buffer, 25 bytes take writes
    // of 10, 10 and 5 at 1, 11 and 21.
    for (std::int64_t at = 0; at < length;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(length - at, static_cast<std::int64_t>(spaces.size())));
        if (!p.Disk.WriteBlock(handle, at + 1, std::string_view(spaces).substr(0, n))) return false;
        at += static_cast<std::int64_t>(n);
    }
    return p.Disk.Sync(handle);
}

void ShredFile(Program& p, const std::string& name) {
    if (!p.Disk.Exists(name)) return;
    if (const int file = p.Disk.OpenExisting(name); file != 0) {
        OverwriteWithSpaces(p, file);
        p.Disk.Close(file);
    }
    p.Disk.Remove(name);
}
