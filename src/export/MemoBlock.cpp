#include "export/MemoBlock.h"

#include <string>

#include "export/ExportChannel.h"
#include "shell/Program.h"

void MemoBlock(Program& p) {
    const auto& lines = p.Family.MemoLines;
    WriteExportLine(p, "\r--> Memo: " + std::string(TrimRight(Entry(p, p.MemoPerson))) + ", " + Entry(p, p.MemoTopic));
    int last = 16;
    while (last >= 1 && lines[last].empty()) --last;
    for (int k = 0; k <= last + 1; ++k) WriteExportLine(p, lines[k]);
    WriteExportLine(p, std::string(12, '='));
}
