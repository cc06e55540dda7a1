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
    ExportLines out(p);
    out.Return();
    out.Line({"--> Memo: ", TrimRight(Entry(p, p.MemoPerson)), ", ", Entry(p, p.MemoTopic)});
    for (int k = 0; k <= last + 1; ++k) out.Line(lines[k]);
    out.Line("============");
    SendExportText(p, false);
}
