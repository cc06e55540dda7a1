// A family for the export tests on a folder of its own, with the export menu's state as the
// shell sets it for each family, and helpers that run a writer into a text file, run the menu
// on a key script, and spell out expected output.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "export/ExportChannel.h"
#include "export/ExportMenu.h"
#include "storage_fixture.h"

// An entry's full 23 characters.
inline std::string Pad(const std::string& text) { return text + std::string(23 - text.size(), ' '); }

// Lines, each ended by CR LF.
inline std::string Crlf(std::initializer_list<std::string> lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

struct ExportProgram : StorageProgram {
    ExportProgram() {
        h.files.SetDriveRoot(dir.path);
        p.Export.ExportPointerRow = 4;
        p.Export.ExportChoiceRow = 4;
        p.Export.ExportDestinationRow = 18;
    }

    // Writes one output into the new text file OUT.TXT, as the menu does, and returns its bytes.
    std::string ToFile(const std::function<void(Program&)>& writer) {
        p.Export.ExportStopped = false;
        p.Export.ExportError = 0;
        p.Export.ExportFile = p.Disk.CreateText("OUT.TXT");
        EXPECT_NE(p.Export.ExportFile, 0);
        writer(p);
        CloseExportChannel(p);
        EXPECT_FALSE(p.Export.ExportStopped);
        std::string bytes = dir.Read("OUT.TXT");
        std::filesystem::remove(dir.Host("OUT.TXT"));
        return bytes;
    }

    // Runs the export menu on a key script, until it is left (true) or the script runs out.
    bool Menu(std::initializer_list<std::string> keys) {
        h.Keys(keys);
        return Run();
    }
    // Runs the export menu on the keys queued; true when it was left with ESC.
    bool Run() {
        try {
            ExportMenu(p);
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }

    // Points printer port 1 or 2 at a file of the folder.
    // The capture files are never named LPT1.* or LPT2.*: on Windows such a name, whatever its
    // extension or folder, is the port itself.
    void PortToFile(int port, const std::string& name) {
        p.Lpt.SetSink(port, PrinterSink{PrinterSink::Kind::Device, dir.Host(name), {}});
    }

    // The text of a notice box at placement 6 (the export menu's), rows 17 and 18.
    std::string NoticeLines() const {
        return std::string(TrimRight(h.Text(17, 19, 22))) + "|" + std::string(TrimRight(h.Text(18, 19, 22)));
    }
};
