/*
 * Blanks the work file if one is open; handle 0 means none.
 */
#include "storage/BlankWorkFile.h"

#include "shell/Program.h"
#include "storage/ShredFile.h"

void BlankWorkFile(Program& p) {
    if (p.WorkFile != 0) OverwriteWithSpaces(p, p.WorkFile);
}
