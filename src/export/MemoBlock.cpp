#include "export/MemoBlock.h"

#include <string>

#include "export/ExportChannel.h"
#include "shell/Program.h"

void MemoBlock(Program& p) {
    const auto& lines = p.Family.MemoLines;
    int last = 16;
    while (last >= 1 && lines[last].empty()) --last;
    // The heading, the lines up to the last that has text and one more, and the closing rule,
    // in one write rather than one a line.
    std::string block;
    block.reserve(64 * 21);
    block.append("\r--> Memo: ").append(TrimRight(Entry(p, p.MemoPerson))).append(", ").append(Entry(p, p.MemoTopic));
    for (int k = 0; k <= last + 1; ++k) block.append("\r\n").append(lines[k]);
    block.append("\r\n").append(12, '=');
    WriteExportLine(p, block);
}
