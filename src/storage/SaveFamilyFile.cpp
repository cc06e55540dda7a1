#include "storage/SaveFamilyFile.h"

#include "shell/Program.h"
#include "storage/CloseAllFiles.h"
#include "storage/KeepRecovery.h"
#include "storage/RemoveWorkFile.h"
#include "storage/ReplaceFamilyFile.h"

void SaveFamilyFile(Program& p) {
    if (!ReplaceFamilyFile(p)) return;
    // The new family file is on the disk and holds every memo: the recovery has done its work,
    // and goes before the work file that it may point into is overwritten.
    DropRecovery(p);
    // The work file has done its work too.
    RemoveWorkFile(p);
    CloseAllFiles(p);
    p.LastError = 0;
}
