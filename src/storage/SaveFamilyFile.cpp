#include "storage/SaveFamilyFile.h"

#include "shell/Program.h"
#include "storage/CloseAllFiles.h"
#include "storage/RemoveWorkFile.h"
#include "storage/ReplaceFamilyFile.h"

void SaveFamilyFile(Program& p) {
    if (!ReplaceFamilyFile(p)) return;
    // The new family file is in place and holds every memo: the work file has done its work.
    RemoveWorkFile(p);
    CloseAllFiles(p);
    p.LastError = 0;
}
