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
    for (int k = 1; k <= 16; ++k) {
        for (;;) {
            std::uint8_t byte = 0;
            // The end of the file (a damaged one) or a failed read ends the memo too.
            if (!p.Disk.ReadByte(file, position++, byte)) return;
            if (byte == 127) return;
            if (byte == 13) break;
            p.Family.MemoLines[k] += static_cast<char>(byte);
        }
    }
}
