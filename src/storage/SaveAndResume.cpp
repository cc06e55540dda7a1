#include "storage/SaveAndResume.h"

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "storage/BlankWorkFile.h"
#include "storage/CloseAllFiles.h"
#include "storage/KeepRecovery.h"
#include "storage/RemoveWorkFile.h"
#include "storage/ReplaceFamilyFile.h"

bool SaveAndResume(Program& p) {
    if (!ReplaceFamilyFile(p)) return false;
    // The recovery goes before the work file that it may point into is overwritten.
    DropRecovery(p);
    // Every memo is in the new family file now: the previous one, now the backup, is let go,
    // and the work file starts again from nothing, without ever being let go.
    BlankWorkFile(p);
    p.Disk.Close(p.FamilyFile);
    p.LastError = 0;
    p.FamilyFile = p.Disk.OpenRead(p.FamilyFileName);
    const bool reopened = p.FamilyFile != 0 && p.LastError == 0;
    if (reopened && Failed(p, p.Disk.Truncate(p.WorkFile))) ReportFailure(p);
    if (p.FamilyFile == 0 || p.LastError != 0) {
        // Saved, but the family cannot be worked on again from here: it ends as after S.
        RemoveWorkFile(p);
        CloseAllFiles(p);
        StoreEntry(p, 0, " (saved)");
        return true;
    }
    ShowNotice(p, 500);
    return true;
}
