#pragma once

struct Program;

// The export menu of the workspace (F9): eight kinds of output and two destinations, each
// marked with SPACE, sent with ENTER; it stays open for more exports until ESC. The pointer
// and the marks are kept in ExportPointerRow, ExportChoiceRow and ExportDestinationRow for as
// long as the family is open. Leaves its frame on the screen for the workspace to redraw.
void ExportMenu(Program& p);
