/*
 * Shows the file menu and waits until one of its four keys is pressed, ignoring the others. Each
 * choice closes the menu, whether or not its work succeeded. Entry 0 carries the outcome: a text
 * starting with " (" there means that the family has been closed.
 */
#include "storage/FileMenu.h"

#include <string>

#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "storage/CloseAllFiles.h"
#include "storage/KeepRecovery.h"
#include "storage/RemoveWorkFile.h"
#include "storage/SaveAndResume.h"
#include "storage/SaveFamilyFile.h"

namespace {

// Any key but Y, ESC included, counts as no.
bool ConfirmQuit(Program& p) {
    PopUpFrame(p, 10, 46, 17, 75);
    p.Screen.PrintAt(11, 53, "--> NOTICE!");
    p.Screen.PrintAt(12, 49, "This command is about");
    p.Screen.PrintAt(13, 49, "to DISCARD ALL CHANGES");
    p.Screen.PrintAt(14, 49, "to the file since it was");
    p.Screen.PrintAt(15, 49, "last saved! Continue?");
    p.Screen.PrintAt(16, 51, "<Y=YES> <Others=NO>");
    return UpperKey(WaitKey(p)) == "Y";
}

}  // namespace

void FileMenu(Program& p) {
    ShowStatus(p, 6);
    PopUpFrame(p, 1, 34, 10, 79);
    p.Screen.PrintAt(2, 37, "ESC = Leave this menu");
    p.Screen.PrintAt(4, 39, "S = SAVE and EXIT");
    p.Screen.PrintAt(5, 39, "R = SAVE and RESUME");
    p.Screen.PrintAt(6, 39, "Q = QUIT without saving");
    p.Screen.PrintAt(8, 37, "Filename:");
    p.Screen.PrintAt(9, 39, p.FamilyFileName);

    for (;;) {
        const std::string key = UpperKey(WaitKey(p));
        if (key == "R") {
            // Saved, the family is kept anew from the saved family file, if the work goes on.
            if (SaveAndResume(p) && !Entry(p, 0).starts_with(" (")) BeginKeeping(p, KeepFrom::File);
            return;
        }
        if (key == "S") {
            SaveFamilyFile(p);
            // After a failed save the note is left out, so the family is not marked as closed.
            if (p.LastError == 0) StoreEntry(p, 0, " (saved)");
            return;
        }
        if (key == "Q") {
            if (ConfirmQuit(p)) {
                ShowStatus(p, -6);
                StoreEntry(p, 0, " (quit)");
                // The recovery holds the very changes being discarded; left in the folder, it
                // would be found by the file dialog later.
                DropRecovery(p);
                RemoveWorkFile(p);
                CloseAllFiles(p);
            }
            return;
        }
        if (key == KeyEsc) return;
    }
}
