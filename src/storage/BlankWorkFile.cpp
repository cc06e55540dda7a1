#include "storage/BlankWorkFile.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Files.h"
#include "shell/Program.h"

void BlankWorkFile(Program& p) {
    if (p.WorkFile == 0) return;
    const std::int64_t length = p.Disk.Length(p.WorkFile);
    const std::string spaces(Files::BufferSize, ' ');
    for (std::int64_t at = 0; at < length;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(length - at, static_cast<std::int64_t>(spaces.size())));
        if (!p.Disk.WriteBlock(p.WorkFile, at + 1, std::string_view(spaces).substr(0, n))) return;
        at += static_cast<std::int64_t>(n);
    }
    p.Disk.Sync(p.WorkFile);
}
