#pragma once

struct Program;

// Repaints every name, the upper-left and lower-left areas and the status line for the mode.
void RedrawWorkspace(Program& p);
