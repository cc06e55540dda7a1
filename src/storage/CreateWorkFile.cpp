#include "storage/CreateWorkFile.h"

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "storage/TakeFolder.h"

// The error number for a work file that another copy of the program holds: access denied.
constexpr std::int16_t kWorkFileInUse = 70;

void CreateWorkFile(Program& p) {
    p.LastError = 0;
    if (p.WorkFile != 0) {
        // The folder's lock holds it already (TakeFolder): the lock stays, the bytes go.
        if (!Failed(p, p.Disk.Truncate(p.WorkFile))) return;
        const std::int16_t error = p.LastError;
        ReportFailure(p);
        ReleaseFolder(p);
        p.LastError = error;
        return;
    }
    // Locked before it is emptied, and for as long as it is open: a second copy of the program
    // in this folder must never empty the work file of the first. Memos are nobody else's
    // business: the file is for its owner's eyes only.
    bool heldElsewhere = false;
    const int handle = p.Disk.CreateEmptyLocked(p.WorkFileName, heldElsewhere, FileMode::OwnerOnly);
    if (heldElsewhere) {
        p.LastError = kWorkFileInUse;
        ShowNotice(p, 303);
        return;
    }
    if (handle == 0 || p.LastError != 0) {
        // A work file made here for nothing does not stay behind.
        if (p.Disk.WasCreated(handle)) p.Disk.RemoveName(handle);
        if (handle != 0) p.Disk.Close(handle);
        if (p.LastError == 0) p.LastError = 75;
        return ReportFailure(p);
    }
    p.WorkFile = handle;
}
