// The one output of an export: a new text file (ExportFile, a handle of Disk), the printer
// (Lpt, when ExportToPrinter), or the command line's sink (ExportSink, when set, which comes
// before the other two). The layouts write code page 437 lines; each output gets them in its
// own form:
// - a code page 437 text file and a printer device: the bytes as they are, each line ended by
//   CR LF;
// - a UTF-8 text file (TextFilesUtf8): UTF-8, each line ended by LF;
// - a command's sink: as a text file, in the form its command sets in TextFilesUtf8;
// - a spooler: UTF-8, each line ended by CR LF.
// In UTF-8 every code of a line's text is its glyph, control codes too (a family file made by
// hand can hold ESC or BEL in its texts): only the line ends are control codes there.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

struct Program;

// Writes one line and its line end. A printer gets it at once; a file or a sink gets its lines
// gathered a buffer's worth at a time (and the rest at the close). The first write that does
// not get through stops the export (ExportStopped, with the error in ExportError): a printer
// error goes to the disk error trap like a file's (a sink's goes to no trap: the command that
// set it reports it), and nothing more is written, so no part of the output goes missing unseen.
void WriteExportLine(Program& p, std::string_view text);
// For a caller with many lines at once: the output's gathered text, into which each line goes
// in the output's form; SendExportText then sends what is due. The same bytes as a
// WriteExportLine for each line.
class ExportLines {
public:
    explicit ExportLines(Program& p) : text_(Gathered(p)), utf8_(InUtf8(p)), lf_(EndsInLf(p)) {}
    // A line from its parts, and its line end.
    void Line(std::string_view text) {
        Add(text);
        End();
    }
    void Line(std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts) Add(part);
        End();
    }
    // A carriage return in front of the next line, where the output's lines end in CR LF; a
    // file with LF line ends gets nothing (the return would put nothing anywhere else).
    void Return() {
        if (!lf_) text_ += '\r';
    }

private:
    void Add(std::string_view text) {
        if (utf8_) AppendGlyphs(text_, text);
        else text_.append(text);
    }
    void End() {
        if (lf_) text_ += '\n';
        else text_.append("\r\n", 2);
    }
    // Static, and the constructor inline, so that the object's address is never passed on and
    // its parts stay in registers while a caller adds thousands of lines.
    static std::string& Gathered(Program& p);
    static bool InUtf8(const Program& p);
    static bool EndsInLf(const Program& p);
    static void AppendGlyphs(std::string& out, std::string_view text);
    std::string& text_;
    bool utf8_;
    bool lf_;  // lines end in LF, not CR LF
};
// Sends what is due of the gathered text: for a printer all of it, for a file whole buffers
// (`all`: everything).
void SendExportText(Program& p, bool all);
// Closes the output, if one is open. For a printer this ends the job: a spooler that then
// reports an error stops the export as a failed line does.
void CloseExportChannel(Program& p);
