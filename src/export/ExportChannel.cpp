#include "export/ExportChannel.h"

#include <string>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"

namespace {

void Stop(Program& p, int error) {
    if (p.ExportStopped) return;
    p.ExportStopped = true;
    p.ExportError = static_cast<std::int16_t>(error);
}

// A failed file operation has been through the trap, which keeps its number in LastError;
// without a trap installed the failure still counts, as a device error.
int FileError(const Program& p) { return p.LastError != 0 ? p.LastError : 57; }

}  // namespace

void WriteExportLine(Program& p, std::string_view text) {
    if (p.ExportStopped) return;
    if (p.ExportToPrinter) {
        std::string line(text);
        line += "\r\n";
        if (const int e = p.Lpt.Write(line); e != 0) {
            DiskErrorTrap(p, e);
            Stop(p, e);
        }
        return;
    }
    p.LastError = 0;
    if (!p.Disk.WriteLine(p.ExportFile, text)) Stop(p, FileError(p));
}

void CloseExportChannel(Program& p) {
    if (p.ExportFile != 0) {
        p.LastError = 0;
        if (!p.Disk.Close(p.ExportFile)) Stop(p, FileError(p));
        p.ExportFile = 0;
    }
    if (p.Lpt.IsOpen()) {
        if (const int e = p.Lpt.Close(); e != 0) {
            DiskErrorTrap(p, e);
            Stop(p, e);
        }
    }
    p.ExportToPrinter = false;
}
