#pragma once

struct Program;

// One export from the menu: the output marked (ExportChoiceRow) to the destination marked
// (ExportDestinationRow), through the destination's dialog. Ends with notice 500 ("[done]")
// when all of it got through; after ESC while printing with notice 401 only; after a line that
// did not get through with notice 9058 for a printer, or notice 1 for a text file (a full disk
// has had its own notice from the trap). A text file whose output stopped short is removed.
void RunExport(Program& p);
