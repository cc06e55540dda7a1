// The one output of an export: a new text file (ExportFile, a handle of Disk), the printer
// (Lpt, when ExportToPrinter), or the command line's sink (ExportSink, when set, which comes
// before the other two). Code page 437 lines, each ended by CR LF.
#pragma once

#include <string>
#include <string_view>

struct Program;

// Writes one line and its CR LF. A printer gets it at once; a file or a sink gets its lines
// gathered a buffer's worth at a time (and the rest at the close). The first write that does
// not get through stops the export (ExportStopped, with the error in ExportError): a printer
// error goes to the disk error trap like a file's (a sink's goes to no trap: the command that
// set it reports it), and nothing more is written, so no part of the output goes missing unseen.
void WriteExportLine(Program& p, std::string_view text);
// The text gathered for the output and not yet sent: a caller with many lines at once appends
// them here, each with its CR LF, and then calls SendExportText, which sends what is due (for
// a file, whole buffers; `all`: everything). The same bytes as a WriteExportLine for each line.
std::string& ExportText(Program& p);
void SendExportText(Program& p, bool all);
// Closes the output, if one is open. For a printer this ends the job: a spooler that then
// reports an error stops the export as a failed line does.
void CloseExportChannel(Program& p);
