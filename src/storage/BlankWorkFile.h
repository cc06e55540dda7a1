#pragma once

struct Program;

// Overwrites the open work file with spaces from its first byte over its whole length and syncs
// it to the disk, so that no memo text is left in it (nor in the blocks it had on the disk) when
// it is deleted or emptied.
void BlankWorkFile(Program& p);
