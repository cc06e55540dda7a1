/*
 * Blanks, unnames, then closes the open work file; a second call finds 0 and returns.
 */
#include "storage/RemoveWorkFile.h"

#include "platform/Files.h"
#include "shell/Program.h"
#include "storage/BlankWorkFile.h"

void RemoveWorkFile(Program& p) {
    if (p.WorkFile == 0) return;
    BlankWorkFile(p);
    p.Disk.RemoveName(p.WorkFile);
    p.Disk.Close(p.WorkFile);
    p.WorkFile = 0;
}
