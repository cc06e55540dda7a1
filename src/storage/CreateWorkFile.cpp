#include "storage/CreateWorkFile.h"

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "storage/TakeFolder.h"

void CreateWorkFile(Program& p) {
    p.LastError = 0;
    // Emptied only once it is locked, and for as long as it is open: a second copy of the
    // program in this folder must never empty the work file of the first.
    if (p.WorkFile == 0 && !TakeFolder(p)) return;
    if (Failed(p, p.Disk.Truncate(p.WorkFile))) ReportFailure(p);
}
