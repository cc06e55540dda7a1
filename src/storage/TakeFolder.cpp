#include "storage/TakeFolder.h"

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "storage/CloseAllFiles.h"
#include "storage/QuietDisk.h"

// The error number for a work file that another copy of the program holds: access denied.
constexpr std::int16_t kFolderInUse = 70;

bool TakeFolder(Program& p) {
    p.LastError = 0;
    bool heldElsewhere = false;
    // Memos are nobody else's business: the work file is for its owner's eyes only.
    const int handle = p.Disk.OpenLocked(p.WorkFileName, heldElsewhere, FileMode::OwnerOnly);
    if (heldElsewhere) {
        p.LastError = kFolderInUse;
        ShowNotice(p, 303);
        return false;
    }
    if (handle == 0 || p.LastError != 0) {
        if (p.Disk.WasCreated(handle)) p.Disk.RemoveName(handle);
        p.Disk.Close(handle);
        if (p.LastError == 0) p.LastError = 75;  // a work file that cannot be had
        ReportFailure(p);
        return false;
    }
    p.WorkFile = handle;
    return true;
}

void ReleaseFolder(Program& p) {
    if (p.WorkFile != 0 && p.Disk.WasCreated(p.WorkFile)) {
        // Removed while the lock still holds it, so that no other copy's work file goes.
        QuietDisk quiet(p.Disk);
        p.Disk.RemoveName(p.WorkFile);
    }
    CloseAllFiles(p);
}
