#include "export/ExportChannel.h"

#include <string>

#include "platform/Cp437.h"
#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"

namespace {

void Stop(Program& p, int error) {
    if (p.Export.ExportStopped) return;
    p.Export.ExportStopped = true;
    p.Export.ExportError = static_cast<std::int16_t>(error);
}

// Sends the first `n` bytes of the gathered text and drops them.
void Send(Program& p, std::size_t n) {
    const std::string_view bytes = std::string_view(p.Export.ExportText).substr(0, n);
    if (p.Export.ExportSink) {
        if (const int e = p.Export.ExportSink(bytes); e != 0) Stop(p, e);
    } else if (p.Export.ExportToPrinter) {
        const int e = p.Lpt.TakesUtf8() ? p.Lpt.WriteUtf8(bytes) : p.Lpt.Write(bytes);
        if (FailedWith(p, e)) Stop(p, e);
    } else {
        p.LastError = 0;
        if (Failed(p, p.Disk.Append(p.Export.ExportFile, bytes))) Stop(p, p.LastError);
    }
    p.Export.ExportText.erase(0, n);
}

}  // namespace

std::string& ExportLines::Gathered(Program& p) {
    std::string& text = p.Export.ExportText;
    if (text.capacity() < Files::BufferSize) text.reserve(Files::BufferSize + 2048);
    return text;
}

// A command's sink takes the lines in a text file's form (its command sets TextFilesUtf8 from
// its own option, never from the environment).
bool ExportLines::InUtf8(const Program& p) {
    if (!p.Export.ExportSink && p.Export.ExportToPrinter) return p.Lpt.TakesUtf8();
    return p.Export.TextFilesUtf8;
}

bool ExportLines::EndsInLf(const Program& p) { return (p.Export.ExportSink || !p.Export.ExportToPrinter) && p.Export.TextFilesUtf8; }

void ExportLines::AppendGlyphs(std::string& out, std::string_view text) { out += cp437::ToUtf8(text); }

void SendExportText(Program& p, bool all) {
    if (p.Export.ExportStopped || (p.Export.ExportFile == 0 && !p.Export.ExportToPrinter && !p.Export.ExportSink)) {
        p.Export.ExportText.clear();
        return;
    }
    // A printer takes each piece as it comes; a file (and a sink) takes whole buffers, which go
    // to the host as they are, so that it grows by whole blocks.
    if (all || p.Export.ExportToPrinter) {
        if (!p.Export.ExportText.empty()) Send(p, p.Export.ExportText.size());
    } else if (p.Export.ExportText.size() >= Files::BufferSize) {
        Send(p, Files::BufferSize);
    }
}

void WriteExportLine(Program& p, std::string_view text) {
    if (p.Export.ExportStopped) return;
    ExportLines(p).Line(text);
    SendExportText(p, false);
}

void CloseExportChannel(Program& p) {
    SendExportText(p, true);
    if (p.Export.ExportFile != 0) {
        p.LastError = 0;
        if (Failed(p, p.Disk.Close(p.Export.ExportFile))) Stop(p, p.LastError);
        p.Export.ExportFile = 0;
    }
    if (p.Lpt.IsOpen()) {
        if (const int e = p.Lpt.Close(); FailedWith(p, e)) Stop(p, e);
    }
    p.Export.ExportToPrinter = false;
}
