#include "storage/LoadMemoLines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/Files.h"
#include "shell/Program.h"

void LoadMemoLines(Program& p) {
    for (int k = 0; k <= 17; ++k) p.Family.MemoLines[k].clear();
    const std::int32_t v = p.MemoPosition;
    if (v == 0) return;
    const int file = v > 0 ? p.FamilyFile : p.WorkFile;
    std::int64_t position = v > 0 ? v : -static_cast<std::int64_t>(v);
    // The bytes are read where they lie in the file's buffer, a block at a time; the memo ends
    // at its 127, if the block holds it, and the lines before it at each CR. Each run of text
    // goes onto its line in one step.
    constexpr std::size_t kBlock = 1024;
    int k = 1;
    for (;;) {
        // The end of the file (a damaged one) or a failed read ends the memo too.
        const std::string_view view = p.Disk.ReadView(file, position);
        if (view.empty()) return;
        const char* from = view.data();
        const std::size_t got = std::min(view.size(), kBlock);
        const auto* del = static_cast<const char*>(std::memchr(from, '\x7f', got));
        const char* const stop = del != nullptr ? del : from + got;
        for (;;) {
            const auto* cr = static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(stop - from)));
            p.Family.MemoLines[k].append(from, static_cast<std::size_t>((cr != nullptr ? cr : stop) - from));
            if (cr == nullptr) break;
            if (++k > 16) return;  // the 16th line ended: no more lines
            from = cr + 1;
        }
        if (del != nullptr) return;
        position += static_cast<std::int64_t>(got);
    }
}
