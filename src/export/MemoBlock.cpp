#include "export/MemoBlock.h"

#include <string>

#include "export/ExportChannel.h"
#include "shell/Program.h"

void MemoBlock(Program& p) {
    const auto& lines = p.Family.MemoLines;
    int last = 16;
    while (last >= 1 && lines[last].empty()) --last;
    // The heading, the lines up to the last that has text and one more, and the closing rule,
    // gathered straight into the export's text rather than written a line at a time.
    std::string& text = ExportText(p);
    text.append("\r--> Memo: ").append(TrimRight(Entry(p, p.MemoPerson))).append(", ").append(Entry(p, p.MemoTopic)).append("\r\n");
    for (int k = 0; k <= last + 1; ++k) text.append(lines[k]).append("\r\n");
    text.append(12, '=').append("\r\n");
    SendExportText(p, false);
}
