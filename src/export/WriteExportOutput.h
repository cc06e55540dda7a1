#pragma once

struct Program;

// Writes the output that ExportChoiceRow marks (4 the family tree, 5 the list of people, 7 to
// 10 the memo exports, 12 and 13 the match-ups) to the export's channel (ExportChannel.h), which
// the caller has opened and closes. The one writer of every output, for the screen's export and
// the command line's.
void WriteExportOutput(Program& p);
