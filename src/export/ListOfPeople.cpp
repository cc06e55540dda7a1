/*
 * Walks the person slots in order, one line each, and takes the group breaks from GroupLastSlots.
 */
#include "export/ListOfPeople.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "export/ExportChannel.h"
#include "shell/Program.h"

void ListOfPeople(Program& p) {
    WriteExportLine(p, "");
    for (int k = FirstPerson; k <= LastPerson; ++k) {
        std::string line = Entry(p, k);
        // A slot without a name still writes its blank field, so the line count stays fixed.
        if (!TrimRight(line).empty()) line += std::string(6, ' ') + Entry(p, -k);
        WriteExportLine(p, line);
        if (std::find(std::begin(GroupLastSlots), std::end(GroupLastSlots), k) != std::end(GroupLastSlots))
            WriteExportLine(p, "");
    }
}
