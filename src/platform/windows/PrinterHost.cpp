#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

#include "platform/windows/PrinterPorts.h"
#include "platform/windows/WideText.h"

PrinterHost PrinterSettings::ThisHost() {
    PrinterHost host;
    host.Is = PrinterHost::Form::Windows;
    // As CUPS lp reads them: LPDEST first, then PRINTER.
    for (const char* name : {"LPDEST", "PRINTER"}) {
        const std::optional<std::string> queue = PrinterVariable(name);
        if (queue && !queue->empty()) {
            host.NamedQueue = *queue;
            break;
        }
    }
    return host;
}

std::optional<std::string> PrinterVariable(const char* name) {
    const std::optional<std::wstring> wideName = WideOf(name);
    if (!wideName) return std::nullopt;
    std::vector<wchar_t> value(256);
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD n = ::GetEnvironmentVariableW(wideName->c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (n < value.size()) return Utf8Replacing(std::wstring_view(value.data(), n));
        value.resize(n);  // n counts the terminating NUL here
    }
}

std::unique_ptr<PrinterPort> OpenPrinterPort(const PrinterSink& sink) {
    switch (sink.Type) {
        case PrinterSink::Kind::Device: return OpenPrinterDevice(sink.Path);
        // A command is a POSIX host's spooler, which Windows never runs: that sink is not there,
        // and never the default printer in its place.
        case PrinterSink::Kind::Spooler: return sink.Command.empty() ? StartPrinterJob(sink.Path) : nullptr;
        case PrinterSink::Kind::None: break;
    }
    return nullptr;
}
