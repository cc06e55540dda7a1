#include "storage/LoadMemoLines.h"

#include <cstdint>

#include "platform/Files.h"
#include "shell/Program.h"

void LoadMemoLines(Program& p) {
    for (int k = 0; k <= 17; ++k) p.Family.MemoLines[k].clear();
    const std::int32_t v = p.MemoPosition;
    if (v == 0) return;
    const int file = v > 0 ? p.FamilyFile : p.WorkFile;
    std::int64_t position = v > 0 ? v : -static_cast<std::int64_t>(v);
    // The bytes are taken a block at a time from the file's buffer, and judged one by one.
    char block[1024];
    int k = 1;
    for (;;) {
        // The end of the file (a damaged one) or a failed read ends the memo too.
        const std::size_t got = p.Disk.ReadBlock(file, position, block);
        if (got == 0) return;
        for (std::size_t i = 0; i < got; ++i) {
            const char byte = block[i];
            if (byte == '\x7f') return;
            if (byte == '\r') {
                if (++k > 16) return;  // the 16th line ended: no more lines
            } else {
                p.Family.MemoLines[k] += byte;
            }
        }
        position += static_cast<std::int64_t>(got);
    }
}
