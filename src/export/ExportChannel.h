// The one output of an export: a new text file (ExportFile, a handle of Disk) or the printer
// (Lpt, when ExportToPrinter). Code page 437 lines, each ended by CR LF.
#pragma once

#include <string_view>

struct Program;

// Writes one line and its CR LF; `text` may also hold several lines with the CR LF between
// them, which go out as one write. The first line that does not get through stops the export
// (ExportStopped, with the error in ExportError): a printer error goes to the disk error trap
// like a file's, and nothing more is written, so no part of the output goes missing unseen.
void WriteExportLine(Program& p, std::string_view text);
// Closes the output, if one is open. For a printer this ends the job: a spooler that then
// reports an error stops the export as a failed line does.
void CloseExportChannel(Program& p);
