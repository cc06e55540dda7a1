/*
 * Reads the match grid by category: the outer loop takes a category, the inner one tests every
 * person's mark against it.
 */
#include "export/MatchUpsForAllCategories.h"

#include <string>

#include "export/ExportChannel.h"
#include "export/PrintCancelPoll.h"
#include "shell/Program.h"

void MatchUpsForAllCategories(Program& p) {
    const std::string rule(32, '-');
    WriteExportLine(p, rule);
    WriteExportLine(p, "");
    // The stop flag is tested only between categories, so a block once begun runs through all its
    // persons.
    for (int j = FirstCategory; j <= p.View.LastCategory && !p.Export.ExportStopped; ++j) {
        WriteExportLine(p, " --> For " + Entry(p, j));
        WriteExportLine(p, "");
        for (int k = FirstPerson; k <= LastPerson; ++k)
            if (p.Family.MatchGrid(k, j) != 0) WriteExportLine(p, "     " + Entry(p, k));
        WriteExportLine(p, "");
        WriteExportLine(p, rule);
        WriteExportLine(p, "");
        PrintCancelPoll(p);
    }
}
