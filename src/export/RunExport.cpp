#include "export/RunExport.h"

#include <string>

#include "export/ExportChannel.h"
#include "export/PrinterDialog.h"
#include "export/TextFileDialog.h"
#include "export/WriteExportOutput.h"
#include "platform/Files.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"

void RunExport(Program& p) {
    TextScreen& s = p.Screen;
    if (p.Export.ExportChoiceRow == 7 && (p.MemoPerson == 0 || p.MemoTopic == 0)) {
        ShowNotice(p, 123);
        return;
    }
    s.PrintAt(p.Export.ExportPointerRow, 37, " ");
    p.Export.ExportStopped = false;
    p.Export.ExportError = 0;
    const bool toPrinter = p.Export.ExportDestinationRow == 18;
    if (toPrinter ? PrinterDialog(p) : TextFileDialog(p)) {
        WriteExportOutput(p);
        // Closed before the last notice, so that "[done]" stands for output that is all out.
        CloseExportChannel(p);
        // A text file that did not get all of its output does not stay to pass for all of it;
        // the export made it new, so what goes is only what it wrote.
        if (!toPrinter && p.Export.ExportStopped) p.Disk.Discard(p.Export.ExportFileMade);
        p.Export.ExportFileMade.clear();
        if (!p.Export.ExportStopped) ShowNotice(p, 500);
        else if (p.Export.ExportError != 0 && toPrinter) ShowNotice(p, 9058);
        else if (p.Export.ExportError != 0 && p.Export.ExportError != 61) ShowNotice(p, 1);
    }
    s.Color(p.Colours.BoxFg, p.Colours.BoxBg);
    if (!toPrinter) {
        // The name stays in the part of the dialog box below the menu's frame.
        std::string field = " " + p.Export.ExportFileName;
        field.resize(36, ' ');
        s.PrintAt(22, 28, field);
    }
    CloseExportChannel(p);
}
