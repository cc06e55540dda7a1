/*
 * Checks the keyboard without waiting and turns ESC into the flag that the export loops test.
 */
#include "export/PrintCancelPoll.h"

#include <string>

#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"

void PrintCancelPoll(Program& p) {
    if (!p.Export.ExportToPrinter || p.Export.ExportStopped) return;
    const std::string key = InKey(p, 0);
    if (key.empty()) return;
    if (key == KeyEsc) {
        ShowNotice(p, 401);
        p.Export.ExportStopped = true;
        // With no error left, RunExport adds no failure notice after 401.
        p.Export.ExportError = 0;
        return;
    }
    while (!InKey(p, 0).empty()) {
    }
}
