/*
 * Reads the match grid by person: the outer loop takes a named person, the inner one tests that
 * person against each category in use.
 */
#include "export/MatchUpsForAllPersons.h"

#include <string>

#include "export/ExportChannel.h"
#include "export/PrintCancelPoll.h"
#include "shell/Program.h"

void MatchUpsForAllPersons(Program& p) {
    const std::string rule(32, '-');
    WriteExportLine(p, rule);
    WriteExportLine(p, "");
    for (int k = FirstPerson; k <= LastPerson && !p.Export.ExportStopped; ++k) {
        if (!TrimRight(Entry(p, k)).empty()) {
            WriteExportLine(p, " --> For " + Entry(p, k));
            WriteExportLine(p, "");
            for (int j = FirstCategory; j <= p.View.LastCategory; ++j)
                if (p.Family.MatchGrid(k, j) != 0) WriteExportLine(p, "     " + Entry(p, j));
            WriteExportLine(p, "");
            WriteExportLine(p, rule);
            WriteExportLine(p, "");
        }
        // Stands outside the name test, so a run of unnamed slots is polled too and ESC is noticed
        // there.
        PrintCancelPoll(p);
    }
}
