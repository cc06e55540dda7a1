// The one output of an export: a new text file (ExportFile, a handle of Disk) or the printer
// (Lpt, when ExportToPrinter). The layouts write code page 437 lines; each output gets them in
// its own form:
// - a code page 437 text file and a printer device: the bytes as they are, each line ended by
//   CR LF;
// - a UTF-8 text file (TextFilesUtf8): UTF-8, each line ended by LF;
// - a spooler: UTF-8, each line ended by CR LF.
// In UTF-8 every code of a line's text is its glyph, control codes too (a family file made by
// hand can hold ESC or BEL in its texts): only the line ends are control codes there.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

struct Program;

// Writes one line and its line end. A printer gets it at once; a file gets its lines gathered
// a buffer's worth at a time (and the rest at the close). The first write that does not get
// through stops the export (ExportStopped, with the error in ExportError): a printer error goes
// to the disk error trap like a file's, and nothing more is written, so no part of the output
// goes missing unseen.
void WriteExportLine(Program& p, std::string_view text);
// For a caller with many lines at once: each is gathered, in the output's form, from its parts,
// and SendExportText then sends what is due (for a file, whole buffers; `all`: everything).
// The same bytes as a WriteExportLine for each line.
void AppendExportLine(Program& p, std::initializer_list<std::string_view> parts);
// A carriage return in front of the next line, where the output's lines end in CR LF; a file
// with LF line ends gets nothing (the return would put nothing anywhere else).
void AppendExportReturn(Program& p);
void SendExportText(Program& p, bool all);
// Closes the output, if one is open. For a printer this ends the job: a spooler that then
// reports an error stops the export as a failed line does.
void CloseExportChannel(Program& p);
