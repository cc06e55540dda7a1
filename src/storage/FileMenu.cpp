#include "storage/FileMenu.h"

#include <string>

#include "platform/Files.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/BlankWorkFile.h"
#include "storage/CloseAllFiles.h"
#include "storage/CreateWorkFile.h"
#include "storage/SaveFamilyFile.h"

namespace {

void At(Program& p, int row, int col, const std::string& text) {
    p.Screen.Locate(row, col);
    p.Screen.Print(text);
}

bool ConfirmQuit(Program& p) {
    PopUpFrame(p, 10, 46, 17, 75);
    At(p, 11, 53, "--> NOTICE!");
    At(p, 12, 49, "This command is about");
    At(p, 13, 49, "to DISCARD ALL CHANGES");
    At(p, 14, 49, "to the file since it was");
    At(p, 15, 49, "last saved! Continue?");
    At(p, 16, 51, "<Y=YES> <Others=NO>");
    return UpperKey(WaitKey(p)) == "Y";
}

}  // namespace

void FileMenu(Program& p) {
    ShowStatus(p, 6);
    PopUpFrame(p, 1, 34, 10, 79);
    At(p, 2, 37, "ESC = Leave this menu");
    At(p, 4, 39, "S = SAVE and EXIT");
    At(p, 5, 39, "R = SAVE and RESUME");
    At(p, 6, 39, "Q = QUIT without saving");
    At(p, 8, 37, "Filename:");
    At(p, 9, 39, p.FamilyFileName);

    for (;;) {
        const std::string key = UpperKey(WaitKey(p));
        if (key == "R") {
            SaveFamilyFile(p);
            // A save that did not get through leaves the family open as it was.
            if (p.LastError != 0) return;
            p.FamilyFile = p.Disk.OpenRead(p.FamilyFileName);
            if (p.FamilyFile != 0 && p.LastError == 0) CreateWorkFile(p);
            if (p.LastError != 0) {
                // Saved, but the family cannot be worked on again from here: it ends as after S.
                CloseAllFiles(p);
                StoreEntry(p, 0, " (saved)");
                return;
            }
            ShowNotice(p, 500);
            return;
        }
        if (key == "S") {
            SaveFamilyFile(p);
            if (p.LastError == 0) StoreEntry(p, 0, " (saved)");
            return;
        }
        if (key == "Q") {
            if (ConfirmQuit(p)) {
                ShowStatus(p, -6);
                BlankWorkFile(p);
                StoreEntry(p, 0, " (quit)");
                CloseAllFiles(p);
                if (p.Disk.Exists(p.WorkFileName)) p.Disk.Remove(p.WorkFileName);
            }
            return;
        }
        if (key == "\x1b") return;
    }
}
