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
    if (p.Export.ExportToPrinter) {
        const int e = p.Lpt.TakesUtf8() ? p.Lpt.WriteUtf8(bytes) : p.Lpt.Write(bytes);
        if (FailedWith(p, e)) Stop(p, e);
    } else {
        p.LastError = 0;
        if (Failed(p, p.Disk.Append(p.Export.ExportFile, bytes))) Stop(p, p.LastError);
    }
    p.Export.ExportText.erase(0, n);
}

std::string& Gathered(Program& p) {
    if (p.Export.ExportText.capacity() < Files::BufferSize) p.Export.ExportText.reserve(Files::BufferSize + 2048);
    return p.Export.ExportText;
}

bool InUtf8(const Program& p) { return p.Export.ExportToPrinter ? p.Lpt.TakesUtf8() : p.Export.TextFilesUtf8; }
bool EndsInLf(const Program& p) { return !p.Export.ExportToPrinter && p.Export.TextFilesUtf8; }

}  // namespace

void AppendExportLine(Program& p, std::initializer_list<std::string_view> parts) {
    std::string& text = Gathered(p);
    const bool utf8 = InUtf8(p);
    for (std::string_view part : parts) {
        if (utf8) text += cp437::ToUtf8(part);
        else text += part;
    }
    text += EndsInLf(p) ? "\n" : "\r\n";
}

void AppendExportReturn(Program& p) {
    if (!EndsInLf(p)) Gathered(p) += '\r';
}

void SendExportText(Program& p, bool all) {
    if (p.Export.ExportStopped || (p.Export.ExportFile == 0 && !p.Export.ExportToPrinter)) {
        p.Export.ExportText.clear();
        return;
    }
    // A printer takes each piece as it comes; a file takes whole buffers, which go to the host
    // as they are, so that it grows by whole blocks.
    if (all || p.Export.ExportToPrinter) {
        if (!p.Export.ExportText.empty()) Send(p, p.Export.ExportText.size());
    } else if (p.Export.ExportText.size() >= Files::BufferSize) {
        Send(p, Files::BufferSize);
    }
}

void WriteExportLine(Program& p, std::string_view text) {
    if (p.Export.ExportStopped) return;
    AppendExportLine(p, {text});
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
