#pragma once

struct Program;

// Between the items of a printout: ESC shows notice 401 and stops the export (ExportStopped,
// ExportError 0); any other key is thrown away with every key waiting behind it. Does nothing
// unless the export goes to the printer, so keys typed while a file is written stay waiting.
void PrintCancelPoll(Program& p);
