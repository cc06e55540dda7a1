/*
 * Closes everything, then zeroes both handles so that no stale one is used.
 */
#include "storage/CloseAllFiles.h"

#include "platform/Files.h"
#include "shell/Program.h"

void CloseAllFiles(Program& p) {
    p.Disk.CloseAll();
    p.FamilyFile = 0;
    p.WorkFile = 0;
}
