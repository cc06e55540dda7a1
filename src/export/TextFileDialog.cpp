/*
 * Loops over prompt, name check, existence probe and creation until a file is open or ESC is
 * pressed; each failure shows its notice and starts again at the prompt. The order matters, since
 * the probe and the creation both need the completed name.
 */
#include "export/TextFileDialog.h"

#include <string>

#include "shell/EditLine.h"
#include "platform/Files.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/CheckFileName.h"
#include "storage/MakeFileName.h"

namespace {

// The name field: a blank, the text, blanks up to and including column 63.
std::string Field(const std::string& text) {
    // Columns 28 to 63 make 36 cells: one blank and up to 35 characters, the same width that
    // EditLine is given.
    std::string s = " " + text;
    s.resize(36, ' ');
    return s;
}

}  // namespace

bool TextFileDialog(Program& p) {
    TextScreen& s = p.Screen;
    p.EditExitKey = 0;
    p.InsertMode = -1;
    // Declared outside the loop so that a refused name comes back for editing.
    std::string typed;
    for (;;) {
        ShowStatus(p, 17);
        PopUpFrame(p, 20, 26, 23, 66);
        s.PrintAt(21, 29, "New text file for this output:");
        s.Color(p.Colours.BoxBg, p.Colours.BoxFg);
        s.PrintAt(22, 28, Field(typed));
        s.Locate(22, 29);
        typed = EditLine(p, typed, {.Width = 35});
        if (p.EditExitKey == Program::ExitEsc) {
            p.Export.ExportFileName = typed;
            return false;
        }

        // The split is where the name proper starts: at 2, "a:notes" gives the prefix "A:" and
        // hands "notes" to MakeFileName.
        const int split = CheckFileName(typed);
        if (split == -1) {
            ShowNotice(p, 301);
            continue;
        }
        const std::string name = MakeFileName(p, std::string_view(typed).substr(static_cast<std::size_t>(split)), 0);
        if (name.empty()) {
            ShowNotice(p, 301);
            continue;
        }
        const std::string full = UpperCase(typed.substr(0, static_cast<std::size_t>(split))) + name;

        ShowStatus(p, -6);
        p.LastError = 0;
        const int probe = p.Disk.OpenRead(full);
        if (probe != 0) {
            p.Disk.Close(probe);
            ShowNotice(p, 2);
            continue;
        }
        // The probe is expected to fail: only error 53 lets the name go on to creation.
        if (p.LastError != 53) {
            ShowNotice(p, 1);
            continue;
        }

        p.Export.ExportFileName = full;
        ShowStatus(p, -5);
        p.LastError = 0;
        p.Export.ExportFile = p.Disk.CreateText(full);
        // The completed name was needed only during creation; from here the field holds the typed
        // text again, which RunExport prints.
        p.Export.ExportFileName = typed;
        // Set only when creation succeeded, so a later Discard names a file that this export made.
        p.Export.ExportFileMade = p.Export.ExportFile != 0 ? full : "";
        if (p.Export.ExportFile == 0) {
            // Made by someone else since the test, or not to be made at all.
            ShowNotice(p, p.Disk.Exists(full) ? 2 : 1);
            continue;
        }
        return true;
    }
}
