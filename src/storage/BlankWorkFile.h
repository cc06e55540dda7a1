#pragma once

struct Program;

// Overwrites the open work file with spaces from its first byte over its whole length, so
// that no memo text is left in it when it is deleted.
void BlankWorkFile(Program& p);
